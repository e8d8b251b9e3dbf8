// Laying a telescope out in pixels: the scale, then the parts from the open end to the closed end,
// and the checks that refuse a design that could not be built or drawn.
#include "document/designer/TelescopeLayout.h"

#include "document/designer/DesignFigures.h"
#include "kernel/scene/ScenePlane.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Turns a resolved design into pixel positions, or into one sentence that refuses it. LayOut runs
// the checks from cheap to costly: bad numbers, then optics impossible at any scale, then
// placement at a scale, then whether the result fits the picture, and last whether the rounded
// parts collide. The later steps divide by and take roots of lengths the earlier ones have vetted,
// so the order has to stay. The finished layout also supplies the primary's curve, both for
// drawing and as the scene's own mirror.
QString Mm(double value) { return QString::number(value, 'g', 6); }


// Halves go away from zero (2.5 becomes 3). The value has to fit an int, which is why LayOut
// refuses a huge scale before placing anything.
int Round(double value) { return static_cast<int>(std::lround(value)); }

// The mirror's body behind its face, as thick as makers grind it.
double MirrorThickness(const ResolvedDesign& d) { return d.aperture / 6; }

// The design's extent in millimetres: along the axis from the mouth to the mirror's back, and
// across from the focal plane to the tube's lower wall.
double LengthMm(const ResolvedDesign& d)
{
    // Only the part of the focal length between mirror and diagonal lies along the tube; the rest
    // is folded upwards. With front 240, focal length 900, 180 from diagonal to focus and aperture
    // 200: 240 + 720 + 33.3 = 993.3 mm.
    return d.dewShield + d.front + (d.focalLength - DiagonalToFocus(d.tube, d.focuserHeight)) + MirrorThickness(d);
}
double HeightMm(const ResolvedDesign& d) { return DiagonalToFocus(d.tube, d.focuserHeight) + d.tube / 2; }

// What the walls, the face, the cover and rounding add in pixels whatever the scale.
constexpr int kFixedAcross = 3 * kWallPixels + 4;
constexpr int kFixedAlong = 3 * kWallPixels + 4;

// The tighter direction decides. For a design 993.3 mm long and 300 mm high, along gives (1000 -
// 40 - 13) / 993.3 = 0.953 and across (700 - 40 - 13) / 300 = 2.157, so the scale is 0.953 px/mm.
double LargestScale(const ResolvedDesign& d)
{
    const double across = (kPlaneHeight - 2 * kLayoutMargin - kFixedAcross) / HeightMm(d);
    const double along = (kPlaneWidth - 2 * kLayoutMargin - kFixedAlong) / LengthMm(d);
    return std::min(across, along);
}

// Finiteness is tested for all lengths before the sign of any, because a NaN also fails `> 0` and
// would be reported as a length that is not positive. The negated comparisons further down turn
// NaN away too.
std::optional<QString> BadLength(const ResolvedDesign& d)
{
    const std::pair<const char*, double> positive[] = {
        {"aperture", d.aperture}, {"focal-length", d.focalLength}, {"tube", d.tube}, {"front", d.front},
        {"focuser-diameter", d.focuserDiameter}, {"focuser-height", d.focuserHeight}, {"diagonal", d.diagonal},
        {"field-stop", d.fieldStop}};
    // Every value given is a finite number; one that is not was worked out from them.
    for (const auto& [key, value] : positive)
        if (!std::isfinite(value))
            return QCoreApplication::translate("Designer", "寸法が大きすぎて、省いた寸法を計算できません（口径 %1 mm、焦点距離 %2 mm）。望遠鏡の寸法にしてください。")
                .arg(Mm(d.aperture), Mm(d.focalLength));
    for (const auto& [key, value] : positive)
        if (!(value > 0))
            return QCoreApplication::translate("Designer", "%1 は 0 より大きい長さ (mm) にしてください（%2 です）。").arg(QLatin1String(key), Mm(value));
    if (!(d.dewShield >= 0) || !std::isfinite(d.dewShield))
        return QCoreApplication::translate("Designer", "dew-shield は 0 以上の長さ (mm) にしてください（%1 です）。").arg(Mm(d.dewShield));
    if (d.scale && (!(*d.scale > 0) || !std::isfinite(*d.scale)))
        return QCoreApplication::translate("Designer", "scale は 0 より大きい数 (px/mm) にしてください（%1 です）。").arg(Mm(*d.scale));
    return std::nullopt;
}

// The optics that cannot be built whatever the scale.
std::optional<QString> Impossible(const ResolvedDesign& d)
{
    // The primary has to pass into the tube; equality is allowed.
    if (d.tube < d.aperture)
        return QCoreApplication::translate("Designer", "筒の内径 %1 mm が口径 %2 mm より小さく、主鏡が入りません。").arg(Mm(d.tube), Mm(d.aperture));
    const DesignFigures figures = FiguresOf(d);
    const double offset = d.diagonalOffset ? figures.diagonalOffset : 0;
    // Measured along the axis from the diagonal, the drawtube's far edge has to stay short of the
    // primary: 180 + 31.75 / 2 = 195.9 mm needs a longer focal length than that.
    if (figures.diagonalToFocus + d.focuserDiameter / 2 >= d.focalLength)
        return QCoreApplication::translate("Designer", "焦点距離 %1 mm が短すぎます。斜鏡から焦点まで %2 mm あり、接眼筒が主鏡の上に来ます。")
            .arg(Mm(d.focalLength), Mm(figures.diagonalToFocus));
    // Catches the diagonal that would fit if centred and leaves the tube only through its offset,
    // so that the maker is told about the offset. It has to come before the general test below,
    // which is true in this case as well.
    if (d.diagonal / 2 < d.tube / 2 && d.diagonal / 2 + offset >= d.tube / 2)
        return QCoreApplication::translate("Designer", "斜鏡（短径 %1 mm）はオフセット d / (4N) = %2 mm で主鏡の方へずらすと、内径 %3 mm の筒からはみ出します。焦点比を大きくするか、diagonal-offset=off にしてください。")
            .arg(Mm(d.diagonal), QString::number(offset, 'f', 1), Mm(d.tube));
    if (d.diagonal / 2 + offset >= d.tube / 2)
        return QCoreApplication::translate("Designer", "斜鏡の短径 %1 mm が筒の内径 %2 mm に収まりません。").arg(Mm(d.diagonal), Mm(d.tube));
    if (d.diagonal >= d.aperture)
        return QCoreApplication::translate("Designer", "斜鏡の短径 %1 mm が口径 %2 mm 以上で、光をすべてさえぎります。").arg(Mm(d.diagonal), Mm(d.aperture));
    if (d.fieldStop > d.focuserDiameter)
        return QCoreApplication::translate("Designer", "視野絞り %1 mm が接眼筒の内径 %2 mm より大きいです。").arg(Mm(d.fieldStop), Mm(d.focuserDiameter));
    if (d.front < d.focuserDiameter / 2)
        return QCoreApplication::translate("Designer", "接眼筒から先の筒 %1 mm が接眼筒の半径 %2 mm より短く、接眼筒が筒の端からはみ出します。")
            .arg(Mm(d.front), Mm(d.focuserDiameter / 2));
    for (const Baffle& b : d.baffles) {
        if (!(b.position > 0) || !(b.height > 0) || !std::isfinite(b.position) || !std::isfinite(b.height))
            return QCoreApplication::translate("Designer", "遮光環の位置と高さは 0 より大きくしてください（%1:%2 です）。").arg(Mm(b.position), Mm(b.height));
        if (b.height >= d.tube / 2)
            return QCoreApplication::translate("Designer", "高さ %1 mm の遮光環は筒（内径 %2 mm）をふさぎます。").arg(Mm(b.height), Mm(d.tube));
        // The right side is the distance from the tube's open end to the primary's vertex, for
        // instance 240 + 900 - 180 = 960 mm. Clash repeats the test in pixels against the mirror's
        // rim, which lies nearer the open end.
        if (b.position >= d.front + d.focalLength - figures.diagonalToFocus)
            return QCoreApplication::translate("Designer", "遮光環の位置 %1 mm は主鏡より奥です。筒の開いた端から主鏡までの位置にしてください。").arg(Mm(b.position));
    }
    return std::nullopt;
}

// The parts placed at one scale, unchecked.
TelescopeLayout Place(const ResolvedDesign& d, double scale)
{
    // Works outwards from a centred box. Rows hang from the focal plane at the top, columns run
    // from the mouth at the left, and later positions build on earlier rounded ones, so that
    // neighbouring parts meet without gaps.
    TelescopeLayout l{};
    l.scale = scale;
    l.primary = d.primary;
    l.dewShield = d.dewShield > 0;
    const int widthPx = Round(LengthMm(d) * scale) + kFixedAlong;
    const int heightPx = Round(HeightMm(d) * scale) + kFixedAcross;
    const int left = (kPlaneWidth - widthPx) / 2;
    const int top = (kPlaneHeight - heightPx) / 2;

    // Rounded once and used for both the axis row and the vertex column. The rounding error thus
    // moves the vertex, which stays fractional, and not the length of the light path.
    const int focusToAxis = Round(DiagonalToFocus(d.tube, d.focuserHeight) * scale);
    const int halfTube = Round(d.tube * scale / 2);
    // The cover takes the top rows of the box, and its lowest row is the focal plane.
    l.focalRow = top + kWallPixels - 1;
    l.axisY = l.focalRow + focusToAxis;
    l.insideTop = l.axisY - halfTube;
    l.insideBottom = l.axisY + halfTube;

    l.mouthX = left;
    l.openX = l.mouthX + Round(d.dewShield * scale);
    l.focuserX = l.openX + Round(d.front * scale);
    const int halfFocuser = Round(d.focuserDiameter * scale / 2);
    l.focuserLeft = l.focuserX - halfFocuser;
    l.focuserRight = l.focuserX + halfFocuser;

    // Folded at the diagonal, the path from the vertex to the focal plane is exactly the focal length.
    l.focalPixels = d.focalLength * scale;
    l.vertexX = l.focuserX + l.focalPixels - focusToAxis;
    const int halfAperture = Round(d.aperture * scale / 2);
    l.apertureTop = l.axisY - halfAperture;
    l.apertureBottom = l.axisY + halfAperture;
    // The vertex is the face's rightmost point, so counting from its rounded-up column leaves room
    // for the silver in every row.
    l.mirrorBackX = static_cast<int>(std::ceil(l.vertexX)) + kWallPixels - 1 + Round(MirrorThickness(d) * scale);
    l.endX = l.mirrorBackX + kWallPixels;

    const double half = d.diagonal * scale / 2;
    // A positive offset moves the diagonal down, away from the drawtube; as its face runs right
    // going down, the same step brings it nearer the primary.
    const double offset = d.diagonalOffset ? FiguresOf(d).diagonalOffset * scale : 0;
    l.diagonalTop = Round(l.axisY + offset - half);
    l.diagonalBottom = Round(l.axisY + offset + half);

    for (const Baffle& b : d.baffles) {
        const int x = l.openX + Round(b.position * scale);
        // A baffle too low for the scale still gets one row: 0.3 mm at 0.95 px/mm rounds to 0 and
        // becomes 1.
        const int reach = std::max(1, Round(b.height * scale));
        l.baffles.push_back({x, x + kWallPixels - 1, l.insideTop + reach - 1, l.insideBottom - reach + 1});
    }

    const int halfStop = Round(d.fieldStop * scale / 2);
    l.eyepiece = {l.focuserX - halfStop, l.focalRow, l.focuserX + halfStop, l.focalRow};
    // The dew shield sits one wall outside the tube, so the opening at the mouth is wider by a
    // wall on either side.
    const int lip = l.dewShield ? kWallPixels : 0;
    l.entrance = {l.mouthX, l.insideTop - lip, l.insideBottom + lip};
    return l;
}

// The outermost pixels drawn, left, top, right, bottom.
PixelRect Extent(const TelescopeLayout& l)
{
    const int outside = kWallPixels * (l.dewShield ? 2 : 1);
    return {l.mouthX, l.focalRow - kWallPixels + 1, l.endX, l.insideBottom + outside};
}

// Asks for one free pixel on each side and not for kLayoutMargin, so a scale the maker gives may
// use up the margin.
bool Fits(const TelescopeLayout& l)
{
    const PixelRect e = Extent(l);
    // The bottom-left pixel stays free: it is the scene's transparent colour.
    return e.left >= 1 && e.top >= 1 && e.right <= kPlaneWidth - 2 && e.bottom <= kPlaneHeight - 2;
}

// What the placed parts collide in.
std::optional<QString> Clash(const TelescopeLayout& l)
{
    // Checked on the rounded rows: 200 mm at 0.05 px/mm spans only 10.
    if (l.apertureBottom - l.apertureTop < 20)
        return QCoreApplication::translate("Designer", "縮尺 %1 px/mm では口径が 20 画素に満たず、光の道筋を描けません。").arg(Mm(l.scale));
    // The cover's underside has to lie above the upper wall, which takes the rows insideTop - 3 to
    // insideTop - 1.
    if (l.focalRow > l.insideTop - kWallPixels - 1)
        return QCoreApplication::translate("Designer", "焦点が筒の中にあります。接眼部の高さ (focuser-height) を大きくしてください。");
    // The drawtube's outer wall is compared with the rim, since a concave face reaches furthest
    // left there.
    if (l.focuserRight + kWallPixels >= static_cast<int>(std::floor(l.PrimaryFaceX(l.apertureTop))))
        return QCoreApplication::translate("Designer", "接眼筒が主鏡の上に来ます。焦点距離を長くするか、接眼部の高さを小さくしてください。");
    // With a dew shield the sleeve overlaps the tube up to column openX + 5, and the drawtube's
    // wall has to start beyond it.
    if (l.focuserLeft - kWallPixels <= l.openX + (l.dewShield ? 2 * kWallPixels : 0))
        return QCoreApplication::translate("Designer", "接眼筒が筒の開いた端にかかります。接眼筒から先の筒 (front) を長くしてください。");
    // The face is furthest left in its top row, and the black backing is drawn up to nine columns
    // behind it.
    const int diagonalLeft = l.DiagonalFaceX(l.diagonalTop) - 3 * kWallPixels;
    const int diagonalRight = l.DiagonalFaceX(l.diagonalBottom);
    const int faceLeft = static_cast<int>(std::floor(std::min(l.PrimaryFaceX(l.apertureTop), l.PrimaryFaceX(l.apertureBottom))));
    for (const BaffleLayout& b : l.baffles) {
        if (b.right >= faceLeft)
            return QCoreApplication::translate("Designer", "遮光環（%1 列目）が主鏡より奥にあります。筒の開いた端から主鏡までの位置にしてください。").arg(b.left);
        if (b.right >= l.focuserLeft - kWallPixels && b.left <= l.focuserRight + kWallPixels)
            return QCoreApplication::translate("Designer", "遮光環（%1 列目）が接眼筒の穴にかかります。位置を変えてください。").arg(b.left);
        // Compares with the rectangle around the slanted diagonal, so a baffle that only enters an
        // empty corner of it is refused too.
        const bool besideDiagonal = b.right >= diagonalLeft && b.left <= diagonalRight;
        if (besideDiagonal && (b.topEnd >= l.diagonalTop || b.bottomStart <= l.diagonalBottom))
            return QCoreApplication::translate("Designer", "遮光環（%1 列目）が斜鏡にかかります。位置か高さを変えてください。").arg(b.left);
    }
    return std::nullopt;
}

} // namespace

// With a focal length of 900 pixels and a row 100 off the axis, the paraboloid's face lies 10000 /
// 3600 = 2.778 columns before the vertex and the sphere's 2.780. The sphere's root needs a row no
// further from the axis than the radius.
double TelescopeLayout::PrimaryFaceX(int y) const
{
    const double dy = y - axisY;
    if (primary == PrimaryShape::Paraboloid)
        return vertexX - dy * dy / (4 * focalPixels);
    const double radius = 2 * focalPixels;
    return vertexX - radius + std::sqrt(radius * radius - dy * dy);
}

// Uses the same vertex, axis and focal length as PrimaryFaceX, so the mirror in the metadata
// coincides with the one painted; change both together. A sphere's radius is twice its focal
// length, and its centre lies that far left of the vertex.
ScenePrimary TelescopeLayout::Primary() const
{
    if (primary == PrimaryShape::Paraboloid)
        return ScenePrimary::Paraboloid(vertexX, axisY, focalPixels);
    const double radius = 2 * focalPixels;
    return ScenePrimary::Sphere(vertexX - radius, axisY, radius);
}

std::variant<TelescopeLayout, QString> LayOut(const ResolvedDesign& d)
{
    if (auto bad = BadLength(d))
        return *bad;
    if (auto impossible = Impossible(d))
        return *impossible;
    // A scale the maker gives is kept or refused, never reduced. At 2 px/mm a telescope of 993.3
    // mm would need 1987 columns and stops here; Fits then catches those that only walls and
    // rounding push over the edge.
    if (d.scale) {
        // Far too large a scale is refused before any pixel is worked out.
        if (LengthMm(d) * *d.scale > kPlaneWidth || HeightMm(d) * *d.scale > kPlaneHeight)
            return QCoreApplication::translate("Designer", "縮尺 %1 px/mm では望遠鏡が 1000 × 700 の画像に収まりません（収まるのは %2 px/mm までです）。")
                .arg(Mm(*d.scale), Mm(LargestScale(d)));
        TelescopeLayout layout = Place(d, *d.scale);
        if (!Fits(layout))
            return QCoreApplication::translate("Designer", "縮尺 %1 px/mm では望遠鏡が 1000 × 700 の画像に収まりません（収まるのは %2 px/mm までです）。")
                .arg(Mm(*d.scale), Mm(LargestScale(d)));
        if (auto clash = Clash(layout))
            return *clash;
        return layout;
    }
    // Rounding may push the largest scale a pixel over; a little less then fits.
    double scale = LargestScale(d);
    TelescopeLayout layout = Place(d, scale);
    // Each try takes off half a percent; twenty bring the scale down to about 0.905 of the first.
    for (int tries = 0; !Fits(layout) && tries < 20; ++tries)
        layout = Place(d, scale *= 0.995);
    if (!Fits(layout))
        return QCoreApplication::translate("Designer", "望遠鏡が 1000 × 700 の画像に収まりません。");
    // Collisions are judged on the final placement, because rounding at another scale can make
    // parts touch or separate.
    if (auto clash = Clash(layout))
        return *clash;
    return layout;
}
