// Starlights told apart: each in its own colour of the palette, a later one's fans never over an
// earlier one's rays, on the layer's pixels and in an SVG export alike; the order each starlight
// takes, kept through undo, redo, an erase and a scene's re-trace.
#include "document/drawing/PaintRays.h"
#include "document/drawing/PictureContent.h"
#include "document/drawing/PictureFormats.h"
#include "document/drawing/RayPens.h"
#include "document/drawing/StarlightPalette.h"
#include "document/history/ShownStarlights.h"
#include "kernel/scene/ScenePlane.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>
#include <set>

namespace {

// Okabe and Ito's colours as they publish them, and each tint worked by hand: 35 % of the
// colour over 65 % white, rounded (vermilion's green: 0.35 * 94 + 0.65 * 255 = 198.65, so 199).
constexpr QRgb kVermilion = 0xD55E00, kVermilionTint = 0xF0C7A6;
constexpr QRgb kBluishGreen = 0x009E73, kBluishGreenTint = 0xA6DDCE;

TracedRay Ray(RaySource source, int starlight, std::initializer_list<RayVertex> vertices)
{
    const bool main = source == RaySource::StarlightMain || source == RaySource::PressMain;
    TracedRay ray{main ? RayRole::Main : RayRole::Secondary, MarchResult{RayEnd::Absorbed, static_cast<int>(vertices.size()) - 1, 0, 0, 0, 0, 1},
                  vertices, source};
    ray.starlight = static_cast<std::uint16_t>(starlight);
    return ray;
}

// Two starlights as two steps: the first's main across the picture at row 40 with its fan down
// column 30, then the second's main down column 70 with its fan along row 40 over the first's main
// and down column 30 over the first's fan; the second's fan also reaches open layer at (50, 60).
const TracedRays kFirst{
    Ray(RaySource::StarlightMain, 0, {{10, 40}, {90, 40}}),
    Ray(RaySource::StarlightFan, 0, {{30, 10}, {30, 90}}),
};
const TracedRays kSecond{
    Ray(RaySource::StarlightMain, 1, {{70, 10}, {70, 90}}),
    Ray(RaySource::StarlightFan, 1, {{5, 40}, {95, 40}}),
    Ray(RaySource::StarlightFan, 1, {{30, 5}, {30, 95}}),
    Ray(RaySource::StarlightFan, 1, {{50, 50}, {50, 70}}),
};

struct Expected {
    int x, y;
    QRgb colour;
    const char* why;
};
const Expected kPixels[] = {
    {20, 40, kVermilion, "the first's main under the second's fan"},
    {30, 40, kVermilion, "the first's main over its own fan"},
    {30, 60, kVermilionTint, "the first's fan under the second's fan"},
    {70, 40, kBluishGreen, "the second's main over the first's main"},
    {70, 60, kBluishGreen, "the second's main alone"},
    {50, 60, kBluishGreenTint, "the second's fan on open layer"},
    {30, 92, kBluishGreenTint, "the second's fan beyond the first's"},
    {60, 60, 0xFFFFFF, "no ray"},
};

QImage WhiteLayer()
{
    QImage layer(kPlaneWidth, kPlaneHeight, QImage::Format_RGB32);
    layer.fill(Qt::white);
    return layer;
}

} // namespace

TEST(StarlightColours, ThePaletteIsOkabeAndItosWithPaleTintsAndStartsAgainAfterTheSixth)
{
    EXPECT_EQ(StarlightColoursOf(0).main & 0xFFFFFF, kVermilion);
    EXPECT_EQ(StarlightColoursOf(0).fan & 0xFFFFFF, kVermilionTint);
    EXPECT_EQ(StarlightColoursOf(1).main & 0xFFFFFF, kBluishGreen);
    EXPECT_EQ(StarlightColoursOf(1).fan & 0xFFFFFF, kBluishGreenTint);
    std::set<QRgb> colours;
    for (int k = 0; k < static_cast<int>(kStarlightColourCount); ++k) {
        colours.insert(StarlightColoursOf(k).main);
        colours.insert(StarlightColoursOf(k).fan);
        EXPECT_EQ(StarlightColoursOf(k + static_cast<int>(kStarlightColourCount)).main, StarlightColoursOf(k).main) << k;
    }
    EXPECT_EQ(colours.size(), 2 * kStarlightColourCount) << "every colour and tint its own";
    // The first starlight's look, as a source's pen says it, is the palette's first.
    EXPECT_EQ(PenOf(RaySource::StarlightMain).colour, StarlightColoursOf(0).main);
    EXPECT_EQ(PenOf(RaySource::StarlightFan).colour, StarlightColoursOf(0).fan);
}

TEST(StarlightColours, ALaterStarlightsFansNeverCoverRaysPaintedBeforeThem)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_BGR888}) {
        QImage layer = WhiteLayer().convertToFormat(format);
        PaintRays(layer, kFirst);
        PaintRays(layer, kSecond);
        for (const Expected& e : kPixels)
            EXPECT_EQ(layer.pixel(e.x, e.y) & 0xFFFFFF, e.colour) << e.why << " at " << e.x << "," << e.y << " format " << format;
    }
}

TEST(StarlightColours, AnSvgExportShowsThePixelsTheLayerShows)
{
    PictureContent content;
    // A scene all of its bottom-left colour: nothing of it is drawn over the rays.
    content.scene = QImage(kPlaneWidth, kPlaneHeight, QImage::Format_RGB32);
    content.scene.fill(QColor(12, 34, 56));
    content.layer = WhiteLayer();
    content.rays = [](const std::function<void(const TracedRay&)>& use) {
        for (const TracedRays* step : {&kFirst, &kSecond})
            for (const TracedRay& ray : *step)
                use(ray);
    };
    QByteArray svg;
    QBuffer device(&svg);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    QString error;
    ASSERT_TRUE(FormatOfFile(QStringLiteral("a.svg"))->write(content, device, error)) << error.toStdString();
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    QImage shown(kPlaneWidth, kPlaneHeight, QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter painter(&shown);
    renderer.render(&painter);
    painter.end();
    for (const Expected& e : kPixels)
        EXPECT_EQ(shown.pixel(e.x, e.y) & 0xFFFFFF, e.colour) << e.why << " at " << e.x << "," << e.y;
}

namespace {

void AddStep(History& history, StepKind kind, const StarlightInput& starlight = {})
{
    Step step{kind};
    step.starlight = starlight;
    TracedRays none;
    history.Add(step, none);
}

// A starlight added as the session adds it.
void AddStarlight(History& history, double angle, RayKind kind = RayKind::Scatter)
{
    AddStep(history, StepKind::Starlight, NextStarlight(history, {angle, 4}, kind));
}

std::vector<int> Orders(const History& history)
{
    std::vector<int> orders;
    for (const StarlightInput& s : ShownStarlights(history, history.Done()))
        orders.push_back(s.order);
    return orders;
}

} // namespace

TEST(StarlightColours, EachStarlightKeepsItsOrderThroughUndoRedoEraseAndSceneSteps)
{
    History history;
    AddStep(history, StepKind::Press);
    AddStarlight(history, 0);
    AddStep(history, StepKind::Press);
    AddStarlight(history, 2, RayKind::Single);
    EXPECT_EQ(Orders(history), (std::vector<int>{0, 1}));
    EXPECT_EQ(history.back().starlight.kind, RayKind::Single) << "the kind it was asked with";
    EXPECT_EQ(history.back().starlight.angleDeg, 2);

    history.StepBack();
    EXPECT_EQ(Orders(history), (std::vector<int>{0}));
    history.StepForward();
    EXPECT_EQ(Orders(history), (std::vector<int>{0, 1})) << "redo brings back the same order";
    // Undone and replaced: the new one takes the colour the undone one had.
    history.StepBack();
    AddStarlight(history, -3);
    EXPECT_EQ(Orders(history), (std::vector<int>{0, 1}));
    EXPECT_EQ(history.back().starlight.angleDeg, -3);

    // A scene step traces both again with their orders; a later one comes third.
    const auto scene = history.SceneStepAfter(nullptr);
    TracedRays none;
    history.Add(Step{StepKind::Scene, {}, {}, {}, {}, scene}, none);
    EXPECT_EQ(Orders(history), (std::vector<int>{0, 1}));
    AddStarlight(history, 5);
    EXPECT_EQ(Orders(history), (std::vector<int>{0, 1, 2}));

    // After an erase the palette starts again.
    AddStep(history, StepKind::Erase);
    EXPECT_TRUE(Orders(history).empty());
    AddStarlight(history, 1);
    EXPECT_EQ(Orders(history), (std::vector<int>{0}));

    // The oldest forgotten for want of memory: a new starlight still takes a colour of its own.
    History cut;
    AddStarlight(cut, 0);
    AddStarlight(cut, 1);
    cut.ForgetOldest(1);
    AddStarlight(cut, 2);
    EXPECT_EQ(Orders(cut), (std::vector<int>{1, 2}));
}
