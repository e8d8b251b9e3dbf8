// Placing the parts' names: each part's pixel to point at, then of a ring of boxes around it the one
// that covers the least of what the class looks at (other parts, the inside of the tube, names
// already placed), never its own part, always inside the picture.
#include "document/labels/PartLabels.h"

#include "document/scenefile/FocusAfterFold.h"
#include "document/scenefile/Materials.h"
#include "document/scenefile/StudyPlaces.h"
#include "kernel/scene/ScenePlane.h"

#include <QCoreApplication>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>

// Chooses where each part's name goes by trying up to 72 boxes (9 gaps in 8 directions) around an
// anchor pixel and keeping the cheapest. PlaceLabels asks PartPixels for the anchor and for which
// pixels belong to which part, and takes the tube's inside from a flood fill. Parts are placed in
// this table's order and a placed name is never moved, so reordering the rows changes the layout.
// The arrays of translated names are matched to the table by index alone.
const std::array<PartName, 6> kPartNames{{
    {Part::Focus, QT_TRANSLATE_NOOP("Labels", "焦点")},
    {Part::Eyepiece, QT_TRANSLATE_NOOP("Labels", "接眼部（視野絞り）")},
    {Part::Diagonal, QT_TRANSLATE_NOOP("Labels", "斜鏡")},
    {Part::Entrance, QT_TRANSLATE_NOOP("Labels", "入口")},
    {Part::Primary, QT_TRANSLATE_NOOP("Labels", "主鏡")},
    {Part::Tube, QT_TRANSLATE_NOOP("Labels", "鏡筒")},
}};

std::array<QString, 6> PartNamesInUse()
{
    // Looked up at each call, since the table holds only the source texts: names fetched before a
    // change of language stay in the old one.
    std::array<QString, 6> names;
    for (std::size_t i = 0; i < kPartNames.size(); ++i)
        names[i] = QCoreApplication::translate("Labels", kPartNames[i].name);
    return names;
}

QFont LabelFont(QFont base)
{
    base.setPixelSize(14);
    base.setBold(true);
    return base;
}

namespace {

bool IsWall(int code) { return code == mcAbsorber || code == mcHorizontalMirror; }

// The pixel of `code` nearest the middle of all of them: on a thin mirror, a pixel halfway along it.
std::optional<QPoint> MiddleOf(const Scene& scene, bool (*is)(int))
{
    double sumX = 0, sumY = 0;
    long count = 0;
    for (int y = 0; y < kPlaneHeight; ++y) {
        const std::uint8_t* p = scene.picture.constScanLine(y);
        // A pixel takes three bytes, and its material code is read from the first.
        for (int x = 0; x < kPlaneWidth; ++x, p += 3)
            if (is(p[0])) {
                sumX += x;
                sumY += y;
                ++count;
            }
    }
    if (count == 0)
        return std::nullopt;
    // The mean may fall on a pixel of another material, hence the second pass. With pixels only at
    // rows 100 and 300 of one column the mean is row 200, both lie 100 away, and the strict
    // comparison keeps the first scanned, row 100.
    const double cx = sumX / count, cy = sumY / count;
    std::optional<QPoint> best;
    double bestDistance = std::numeric_limits<double>::max();
    for (int y = 0; y < kPlaneHeight; ++y) {
        const std::uint8_t* p = scene.picture.constScanLine(y);
        for (int x = 0; x < kPlaneWidth; ++x, p += 3)
            if (is(p[0]) && std::hypot(x - cx, y - cy) < bestDistance) {
                bestDistance = std::hypot(x - cx, y - cy);
                best = QPoint(x, y);
            }
    }
    return best;
}

} // namespace

// Holds a reference to the scene, which must outlive this object; the eyepiece, entrance and focus
// are worked out once here.
PartPixels::PartPixels(const Scene& scene) : scene_(scene)
{
    const StudyPlaces places = StudyPlacesOf(scene.metadata);
    eyepiece_ = places.eyepiece;
    entrance_ = places.entrance;
    // Where the light meets, as the optics overlay marks it.
    const PrimaryFocus unfolded = FocusOf(scene.metadata.primary);
    const auto folded = FocusAfterFold(scene);
    const double fx = folded ? folded->x : unfolded.x, fy = folded ? folded->y : unfolded.axisY;
    // Tested before rounding down, so -0.4 is refused rather than becoming pixel -1. A focus
    // outside the picture leaves focus_ empty, and its name is then left out.
    if (fx >= 0 && fx < kPlaneWidth && fy >= 0 && fy < kPlaneHeight)
        focus_ = QPoint(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
}

// Checks no range: callers pass only coordinates inside the picture.
int PartPixels::Code(int x, int y) const { return scene_.picture.constScanLine(y)[3 * x]; }

bool PartPixels::On(Part part, int x, int y) const
{
    if (x < 0 || y < 0 || x >= kPlaneWidth || y >= kPlaneHeight)
        return false;
    switch (part) {
    case Part::Primary: return Code(x, y) == mcConcaveMirror;
    case Part::Diagonal: return Code(x, y) == mcDiagonalMirror;
    case Part::Tube: return IsWall(Code(x, y));
    case Part::Eyepiece: return eyepiece_.Contains(x, y);
    case Part::Entrance: return x == entrance_.x && y >= entrance_.top && y <= entrance_.bottom;
    case Part::Focus: return focus_ && *focus_ == QPoint(x, y);
    }
    return false;
}

std::optional<QPoint> PartPixels::Anchor(Part part) const
{
    switch (part) {
    case Part::Primary: return MiddleOf(scene_, [](int code) { return code == mcConcaveMirror; });
    case Part::Diagonal: return MiddleOf(scene_, [](int code) { return code == mcDiagonalMirror; });
    case Part::Eyepiece: return QPoint((eyepiece_.left + eyepiece_.right) / 2, (eyepiece_.top + eyepiece_.bottom) / 2);
    case Part::Entrance: return QPoint(entrance_.x, (entrance_.top + entrance_.bottom) / 2);
    case Part::Focus: return focus_;
    case Part::Tube: {
        // The tube's lower wall halfway between the entrance and the primary: the wall nearest
        // below the axis there, else above it, else any wall's middle.
        const auto primary = Anchor(Part::Primary);
        // With the entrance at x = 100 and the primary's anchor at x = 900 this is column 500;
        // without a primary the picture's right edge stands in for it. The clamps here and on the
        // axis keep Code within the picture.
        const int x = std::clamp((entrance_.x + (primary ? primary->x() : kPlaneWidth - 1)) / 2, 0, kPlaneWidth - 1);
        const int axis = std::clamp(static_cast<int>(std::floor(FocusOf(scene_.metadata.primary).axisY)), 0, kPlaneHeight - 1);
        for (int y = axis; y < kPlaneHeight; ++y)
            if (IsWall(Code(x, y)))
                return QPoint(x, y);
        for (int y = axis; y >= 0; --y)
            if (IsWall(Code(x, y)))
                return QPoint(x, y);
        return MiddleOf(scene_, IsWall);
    }
    }
    return std::nullopt;
}

namespace {

// Free space the light inside the tube crosses: free pixels the picture's edge cannot reach
// without passing a material or the entrance.
std::vector<bool> InsideOfTube(const Scene& scene, const PartPixels& parts)
{
    const auto index = [](int x, int y) { return static_cast<std::size_t>(y) * kPlaneWidth + static_cast<std::size_t>(x); };
    std::vector<bool> reached(static_cast<std::size_t>(kPlaneWidth) * kPlaneHeight, false);
    // The entrance column counts as closed although its pixels may be free; otherwise the fill
    // from outside would run through it into the tube.
    const auto open = [&](int x, int y) {
        return scene.picture.constScanLine(y)[3 * x] == mcFree && !parts.On(Part::Entrance, x, y);
    };
    std::vector<QPoint> todo;
    const auto visit = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < kPlaneWidth && y < kPlaneHeight && !reached[index(x, y)] && open(x, y)) {
            // Marked before it is pushed, so a pixel enters the stack at most once and the loop
            // ends.
            reached[index(x, y)] = true;
            todo.emplace_back(x, y);
        }
    };
    for (int x = 0; x < kPlaneWidth; ++x) {
        visit(x, 0);
        visit(x, kPlaneHeight - 1);
    }
    for (int y = 0; y < kPlaneHeight; ++y) {
        visit(0, y);
        visit(kPlaneWidth - 1, y);
    }
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        // Four neighbours only: a slanting mirror one pixel thick, whose pixels touch just at
        // their corners, still holds the fill back.
        visit(p.x() + 1, p.y());
        visit(p.x() - 1, p.y());
        visit(p.x(), p.y() + 1);
        visit(p.x(), p.y() - 1);
    }
    // What is open but unreached is inside. Any free pocket closed off by material counts too,
    // while the entrance column itself does not.
    std::vector<bool> inside(reached.size(), false);
    for (int y = 0; y < kPlaneHeight; ++y)
        for (int x = 0; x < kPlaneWidth; ++x)
            inside[index(x, y)] = open(x, y) && !reached[index(x, y)];
    return inside;
}

// What a box in picture pixels covers; the pixels it touches at all.
struct Covered {
    // Once this is set the two counts are incomplete, because counting stops at the first pixel of
    // the part itself.
    bool own = false;
    long others = 0; // pixels of other parts
    long inside = 0; // free pixels inside the tube
};

} // namespace

PlacedLabels PlaceLabels(const Scene& scene, const QFont& font, const std::array<QString, 6>& names)
{
    PlacedLabels placed{font, {}};
    const PartPixels parts(scene);
    const std::vector<bool> inside = InsideOfTube(scene, parts);
    const QFontMetricsF metrics(font);
    constexpr double kPadding = 4;
    constexpr double kGaps[] = {8, 16, 28, 44, 64, 88, 116, 150, 190};
    // Right first, then round against the clock: names read best to the right of what they name.
    constexpr double kDirections[][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (std::size_t i = 0; i < kPartNames.size(); ++i) {
        const Part part = kPartNames[i].part;
        const auto anchor = parts.Anchor(part);
        if (!anchor)
            continue;
        const QString& text = names[i];
        const QSizeF size(std::ceil(metrics.horizontalAdvance(text)) + 2 * kPadding, std::ceil(metrics.height()) + 2);
        const QPointF at(anchor->x() + 0.5, anchor->y() + 0.5);
        // Reads the picture and `inside` without range checks, so a box must have passed the test
        // against the picture's edges first.
        const auto cover = [&](const QRectF& box) {
            Covered c;
            const int left = static_cast<int>(std::floor(box.left())), right = static_cast<int>(std::ceil(box.right()));
            const int top = static_cast<int>(std::floor(box.top())), bottom = static_cast<int>(std::ceil(box.bottom()));
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) {
                    if (parts.On(part, x, y)) {
                        c.own = true;
                        return c;
                    }
                    if (inside[static_cast<std::size_t>(y) * kPlaneWidth + static_cast<std::size_t>(x)])
                        ++c.inside;
                    else if (scene.picture.constScanLine(y)[3 * x] != mcFree)
                        ++c.others;
                    // These three parts are found by position, not by material, so the test above
                    // can miss them. A wall pixel within the eyepiece's rectangle counts twice
                    // when another part is being placed, which makes covering it dearer.
                    for (const PartName& other : kPartNames)
                        if (other.part != part && (other.part == Part::Eyepiece || other.part == Part::Entrance || other.part == Part::Focus) &&
                            parts.On(other.part, x, y))
                            ++c.others;
                }
            return c;
        };
        std::optional<QRectF> best;
        double bestCost = std::numeric_limits<double>::max();
        for (const double gap : kGaps)
            for (const auto& d : kDirections) {
                // The box's side or corner facing the anchor lies `gap` from it in the direction d.
                const double dx = d[0] * gap / (d[1] != 0 && d[0] != 0 ? std::sqrt(2.0) : 1.0);
                // Diagonal steps are divided by the root of 2 to keep the distance equal: for a
                // gap of 28 both offsets are about 19.8, and the corner lies 28 away.
                const double dy = d[1] * gap / (d[1] != 0 && d[0] != 0 ? std::sqrt(2.0) : 1.0);
                // A direction of 0 on an axis centres the box on the anchor along that axis.
                const double left = d[0] > 0 ? at.x() + dx : d[0] < 0 ? at.x() + dx - size.width() : at.x() - size.width() / 2;
                const double top = d[1] > 0 ? at.y() + dy : d[1] < 0 ? at.y() + dy - size.height() : at.y() - size.height() / 2;
                // The size is already whole, so rounding the corner puts all four edges on pixel
                // boundaries.
                const QRectF box(std::round(left), std::round(top), size.width(), size.height());
                if (box.left() < 0 || box.top() < 0 || box.right() > kPlaneWidth || box.bottom() > kPlaneHeight)
                    continue;
                const Covered c = cover(box);
                if (c.own)
                    continue;
                // A clear box at gap 16 costs 80, the same as one at gap 8 over two pixels of
                // other parts (40 + 40). Ties go to the box tried first, so the smaller gap wins,
                // then the earlier direction.
                double cost = gap * 5 + c.others * 20.0 + c.inside * 2.0;
                // A penalty rather than a ban, so a name with no free place is still shown. It far
                // outweighs the rest: 2,640 pixels each counted twice cost 105,600. The margin
                // keeps names about 3 pixels apart.
                for (const PartLabel& earlier : placed.labels)
                    if (box.adjusted(-3, -3, 3, 3).intersects(earlier.box))
                        cost += 1e7;
                if (cost < bestCost) {
                    bestCost = cost;
                    best = box;
                }
            }
        // Without a box that fits the picture and clears its own part, the name is dropped, so the
        // result may hold fewer labels than there are anchors.
        if (best)
            placed.labels.push_back({part, text, *anchor, *best});
    }
    return placed;
}
