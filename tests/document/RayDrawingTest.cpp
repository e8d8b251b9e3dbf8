// The drawing below the window: rays painted on a picture's pixels by their sources, and the saved
// picture composed, checked against pixels worked out by hand.
#include "document/drawing/PaintLine.h"
#include "document/drawing/PaintRays.h"
#include "document/drawing/PictureContent.h"
#include "kernel/scene/ScenePlane.h"

#include <QImage>
#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace {

using Pixels = std::map<std::pair<int, int>, QRgb>;

constexpr QRgb kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF, kVermilion = 0xD55E00, kVermilionTint = 0xF0C7A6;

// A drawn ray along the given whole-pixel vertices.
TracedRay Ray(RaySource source, std::initializer_list<RayVertex> vertices, RayEnd end = RayEnd::Absorbed)
{
    const bool main = source == RaySource::PressMain || source == RaySource::StarlightMain;
    const int segments = static_cast<int>(vertices.size()) - 1;
    return TracedRay{main ? RayRole::Main : RayRole::Secondary, MarchResult{end, segments, 0, 0, 0, 0, 1}, vertices, source};
}

QImage White(QImage::Format format)
{
    QImage image(kPlaneWidth, kPlaneHeight, format);
    image.fill(Qt::white);
    return image;
}

Pixels NotWhite(const QImage& image)
{
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb colour = image.pixel(x, y) & 0xFFFFFF; colour != kWhite)
                pixels[{x, y}] = colour;
    return pixels;
}

} // namespace

TEST(RayDrawing, AStepsRaysArePaintedInTheirSourcesPensWithAStarlightsFansBeneathItsMains)
{
    const TracedRays rays{
        // Red, 2 wide: across the major axis from one row above to the ray's own, the end left out.
        Ray(RaySource::PressMain, {{10.9, 20.2}, {15, 20}}),
        // Blue, 1 wide, down a column; then a diagonal of three pixels, (33, 53) left out.
        Ray(RaySource::Beam, {{10, 30}, {10, 33}}),
        Ray(RaySource::PressFan, {{30, 50}, {33, 53}}),
        // Abandoned: nothing, whatever its vertices.
        Ray(RaySource::PressFan, {{60, 60}, {70, 60}}, RayEnd::StepCapReached),
        // A starlight's main, then its fan across it at (22, 40): the main stays on top.
        Ray(RaySource::StarlightMain, {{20, 40}, {24, 40}}),
        Ray(RaySource::StarlightFan, {{22, 38}, {22, 43}}),
    };
    Pixels expected;
    for (int x = 10; x <= 14; ++x)
        expected[{x, 19}] = expected[{x, 20}] = kRed;
    for (int y = 30; y <= 32; ++y)
        expected[{10, y}] = kBlue;
    for (int i = 0; i < 3; ++i)
        expected[{30 + i, 50 + i}] = kBlue;
    for (int y = 38; y <= 42; ++y)
        expected[{22, y}] = kVermilionTint;
    for (int x = 20; x <= 23; ++x)
        expected[{x, 40}] = kVermilion;

    // The window's layer is 32-bit, the scene's pictures 24-bit: both take the same pixels.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_BGR888}) {
        QImage layer = White(format);
        const QRect touched = PaintRays(layer, rays);
        EXPECT_EQ(NotWhite(layer), expected) << format;
        // Each line's box, its far end included, widened by its pen: from (10 - 2, 20 - 2) to (33 + 1, 53 + 1).
        EXPECT_EQ(touched, QRect(QPoint(8, 18), QPoint(34, 54))) << format;
    }
}

TEST(RayDrawing, AWidePenIsClippedToThePictureAndSaysSo)
{
    // Width 3 along the top row: rows -1, 0 and 1, of which -1 lies outside.
    QImage layer = White(QImage::Format_RGB32);
    const QRect touched = PaintLine(layer, {997, 0}, {1003, 0}, 3, qRgb(0, 0, 255));
    Pixels expected;
    for (int x = 997; x <= 999; ++x)
        expected[{x, 0}] = expected[{x, 1}] = kBlue;
    EXPECT_EQ(NotWhite(layer), expected);
    EXPECT_EQ(touched, QRect(QPoint(994, 0), QPoint(999, 3)));
}

TEST(RayDrawing, TheSavedPictureIsTheSceneOverTheLayerWithTheBottomLeftColourSeenThrough)
{
    // The scene white but for one black wall pixel; its bottom-left pixel is white, so white is seen through.
    PictureContent content;
    content.scene = White(QImage::Format_BGR888);
    content.scene.setPixel(5, 5, qRgb(0, 0, 0));
    QImage layer = White(QImage::Format_RGB32);
    layer.setPixel(5, 5, qRgb(255, 0, 0));
    layer.setPixel(6, 6, qRgb(255, 0, 0));
    content.layer = layer;
    content.beneath = QImage(kPlaneWidth, kPlaneHeight, QImage::Format_RGB32);
    content.beneath.fill(qRgb(0, 255, 0));
    EXPECT_EQ(NotWhite(RasterPicture(content)), (Pixels{{{5, 5}, 0x000000}, {{6, 6}, kRed}}));
    // Before the layer's first use the panel's face shows through free space instead.
    content.layer.reset();
    const QImage picture = RasterPicture(content);
    EXPECT_EQ(picture.pixel(5, 5) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(picture.pixel(6, 6) & 0xFFFFFF, 0x00FF00u);
}
