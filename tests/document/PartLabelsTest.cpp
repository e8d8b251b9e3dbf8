// The parts' names placed for the built-in and designed telescopes: each points at a pixel of its
// own part, lies inside the picture over none of that part's pixels, and no two names overlap.
#include "document/designer/DesignKeys.h"
#include "document/designer/Designer.h"
#include "document/labels/PaintLabels.h"
#include "document/labels/PartLabels.h"
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/Materials.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {

int Blue(const Scene& scene, int x, int y) { return qBlue(scene.picture.pixel(x, y)); }

// Whether (x, y) is of `part`, worked out here from the scene as the class would see it: the
// material's colour, the metadata's places, and the focus the light meets at (`focus`).
bool OfPart(const Scene& scene, Part part, int x, int y, QPoint focus)
{
    if (x < 0 || y < 0 || x >= scene.picture.width() || y >= scene.picture.height())
        return false;
    const PixelRect eyepiece = scene.metadata.eyepiece.value_or(kBuiltInEyepiece);
    const Entrance entrance = scene.metadata.entrance.value_or(kBuiltInEntrance);
    switch (part) {
    case Part::Primary: return Blue(scene, x, y) == mcConcaveMirror;
    case Part::Diagonal: return Blue(scene, x, y) == mcDiagonalMirror;
    case Part::Tube: return Blue(scene, x, y) == mcAbsorber || Blue(scene, x, y) == mcHorizontalMirror;
    case Part::Eyepiece: return eyepiece.Contains(x, y);
    case Part::Entrance: return x == entrance.x && y >= entrance.top && y <= entrance.bottom;
    case Part::Focus: return QPoint(x, y) == focus;
    }
    return false;
}

const std::array<QString, 6> kJapanese{QStringLiteral("焦点"), QStringLiteral("接眼部（視野絞り）"), QStringLiteral("斜鏡"),
                                       QStringLiteral("入口"), QStringLiteral("主鏡"), QStringLiteral("鏡筒")};
const std::array<QString, 6> kEnglish{QStringLiteral("Focus"), QStringLiteral("Eyepiece (field stop)"),
                                      QStringLiteral("Diagonal mirror"), QStringLiteral("Entrance"),
                                      QStringLiteral("Primary mirror"), QStringLiteral("Tube")};

struct LabelCase {
    const char* what;
    Scene scene;
    QPoint focus; // the pixel the light along the axis meets at beyond the diagonal
};

std::vector<LabelCase> Cases()
{
    // The built-in diagonal turns the axis up at column 361, 262.5 short of the sphere's focus at
    // 98.5: the focus (361, 350 - 262.5). A designed telescope's focus lies in its drawtube's
    // column on its focal row, as its layout says.
    std::vector<LabelCase> cases{{"built-in", BuiltInScene(), QPoint(361, 87)}};
    for (const char* keys : {"aperture=200,focal-length=900", "aperture=150,focal-length=1200,primary=sphere"}) {
        const DesignedTelescope t =
            std::get<DesignedTelescope>(DesignTelescope(std::get<TelescopeDesign>(ParseDesignKeys(QString::fromUtf8(keys)))));
        cases.push_back({keys, t.scene, QPoint(static_cast<int>(std::floor(t.layout.focuserX)), static_cast<int>(std::floor(t.layout.focalRow)))});
    }
    return cases;
}

} // namespace

TEST(PartLabels, EachNamePointsAtItsPartAndCoversNoneOfIt)
{
    const QFont font = LabelFont(QGuiApplication::font());
    for (const LabelCase& c : Cases())
        for (const auto* names : {&kJapanese, &kEnglish}) {
            const PlacedLabels placed = PlaceLabels(c.scene, font, *names);
            ASSERT_EQ(placed.labels.size(), 6u) << c.what;
            for (std::size_t i = 0; i < placed.labels.size(); ++i) {
                const PartLabel& label = placed.labels[i];
                const std::string what = std::string(c.what) + ": " + label.text.toStdString();
                EXPECT_EQ(label.part, kPartNames[i].part) << what;
                EXPECT_EQ(label.text, (*names)[i]) << what;
                EXPECT_TRUE(OfPart(c.scene, label.part, label.anchor.x(), label.anchor.y(), c.focus))
                    << what << " points at (" << label.anchor.x() << ", " << label.anchor.y() << ")";
                EXPECT_TRUE(QRectF(0, 0, 1000, 700).contains(label.box)) << what;
                EXPECT_GE(label.box.width(), QFontMetricsF(font).horizontalAdvance(label.text)) << what << ": the name fits its box";
                long own = 0;
                for (int y = static_cast<int>(std::floor(label.box.top())); y < std::ceil(label.box.bottom()); ++y)
                    for (int x = static_cast<int>(std::floor(label.box.left())); x < std::ceil(label.box.right()); ++x)
                        own += OfPart(c.scene, label.part, x, y, c.focus);
                EXPECT_EQ(own, 0) << what << " covers its own part";
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(label.box.intersects(placed.labels[j].box)) << what << " over " << placed.labels[j].text.toStdString();
            }
        }
}

TEST(PartLabels, APartTheSceneLacksGoesUnnamed)
{
    // The built-in telescope without its diagonal: no diagonal's name, and the focus where the
    // sphere alone brings the axis, (-739 + 1675 / 2, 350).
    Scene scene = BuiltInScene();
    for (int y = 0; y < scene.picture.height(); ++y)
        for (int x = 0; x < scene.picture.width(); ++x)
            if (Blue(scene, x, y) == mcDiagonalMirror)
                scene.picture.setPixel(x, y, qRgb(255, 255, 255));
    const PlacedLabels placed = PlaceLabels(scene, LabelFont(QGuiApplication::font()), kEnglish);
    ASSERT_EQ(placed.labels.size(), 5u);
    for (const PartLabel& label : placed.labels) {
        EXPECT_NE(label.part, Part::Diagonal);
        if (label.part == Part::Focus) {
            EXPECT_EQ(label.anchor, QPoint(98, 350));
        }
    }
}

TEST(PartLabels, PaintedOnlyWhereTheNamesAre)
{
    const Scene scene = BuiltInScene();
    const PlacedLabels placed = PlaceLabels(scene, LabelFont(QGuiApplication::font()), kEnglish);
    QImage picture(1000, 700, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QImage painted = picture;
    {
        QPainter painter(&painted);
        PaintLabels(painter, placed);
    }
    // Each box's edge is drawn in the ink; beyond the boxes, the lines to the parts and their dots.
    for (const PartLabel& label : placed.labels) {
        int ink = 0;
        const QRect box = label.box.toAlignedRect();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink += painted.pixel(x, y) == kLabelInk;
        EXPECT_GT(ink, 2 * (box.width() + box.height()) - 40) << label.text.toStdString();
        EXPECT_NE(painted.pixel(label.anchor), picture.pixel(label.anchor)) << "the dot on " << label.text.toStdString();
    }
    QImage none = picture;
    {
        QPainter painter(&none);
        PaintLabels(painter, PlacedLabels{});
    }
    EXPECT_EQ(none, picture);
}
