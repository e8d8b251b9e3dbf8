// The line tool's thick segment: which pixels it covers at any angle and width, that painting it
// changes exactly those and restoring puts them back, and that a slanted wall holds rays back.
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/PaintStroke.h"
#include "document/scenefile/PlaceWarnings.h"
#include "tests/support/TestPlane.h"
#include "kernel/trace/RayMarch.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels AsSet(const std::vector<PixelPoint>& pixels)
{
    Pixels set;
    for (const PixelPoint& p : pixels)
        set.insert({p.x, p.y});
    return set;
}

// Every pixel of the rectangle, corners included.
Pixels Block(int left, int top, int right, int bottom)
{
    Pixels set;
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            set.insert({x, y});
    return set;
}

} // namespace

TEST(StrokePixels, StrokesWorkedOutByHand)
{
    struct Case {
        const char* what;
        PixelPoint from, to;
        int width;
        Pixels expected;
    };
    Pixels diagonal;
    for (int i = 0; i <= 4; ++i)
        diagonal.insert({10 + i, 20 + i});
    Pixels thickRow = Block(9, 9, 21, 11);
    // Width 3 reaches 1.5 pixels: the corners two pixels out of the ends' rows are not in it.
    Pixels dot3 = Block(99, 99, 101, 101);
    const Case cases[] = {
        {"a row, one pixel wide", {10, 10}, {20, 10}, 1, Block(10, 10, 20, 10)},
        {"a column, drawn upwards", {5, 40}, {5, 30}, 1, Block(5, 30, 5, 40)},
        {"a 45 degree line one pixel wide is its diagonal", {10, 20}, {14, 24}, 1, diagonal},
        {"width 3 along a row, with rounded ends one pixel out", {10, 10}, {20, 10}, 3, thickRow},
        {"one point of width 3: the square within 1.5", {100, 100}, {100, 100}, 3, dot3},
        {"width 0 is taken as 1", {7, 7}, {7, 7}, 0, Block(7, 7, 7, 7)},
        {"clipped at the picture's corner", {0, 0}, {-10, 0}, 1, Block(0, 0, 0, 0)},
        {"clipped at the bottom right", {999, 699}, {999, 699}, 3, Block(998, 698, 999, 699)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PixelPoint> pixels = StrokePixels(c.from, c.to, c.width);
        EXPECT_EQ(AsSet(pixels), c.expected);
        EXPECT_EQ(pixels.size(), c.expected.size()) << "no pixel twice";
        EXPECT_TRUE(std::is_sorted(pixels.begin(), pixels.end(), [](PixelPoint a, PixelPoint b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        }));
    }
}

// A pixel exactly half a width from the segment is in, one a hair further is out, at any angle.
TEST(StrokePixels, APixelHalfAWidthAwayIsInTheStroke)
{
    // (3, 4) is 5 long: the pixel (4, -3) from the start lies exactly 5 to its side.
    const std::vector<PixelPoint> ten = StrokePixels({100, 100}, {130, 140}, 10);
    const Pixels in = AsSet(ten);
    EXPECT_TRUE(in.count({104, 97})) << "exactly 5 from the line";
    EXPECT_TRUE(in.count({96, 103})) << "exactly 5 on the other side";
    EXPECT_FALSE(in.count({105, 97})) << "5.6 from the line";
    EXPECT_TRUE(in.count({134, 137})) << "exactly 5 beside the far end";
    EXPECT_FALSE(in.count({130, 146})) << "6 past the far end";
}

// Rays at many angles across slanted walls of width 2 all end on the wall: none slips through a
// gap between its pixels.
TEST(StrokePixels, ASlantedWallOfWidthTwoStopsEveryRayCrossingIt)
{
    for (const double wallDegrees : {20.0, 45.0, 60.0, 135.0}) {
        TestPlane plane;
        const double a = wallDegrees * std::numbers::pi / 180;
        const PixelPoint from{500 - static_cast<int>(std::lround(200 * std::cos(a))), 350 - static_cast<int>(std::lround(200 * std::sin(a)))};
        const PixelPoint to{500 + static_cast<int>(std::lround(200 * std::cos(a))), 350 + static_cast<int>(std::lround(200 * std::sin(a)))};
        for (const PixelPoint& p : StrokePixels(from, to, 2))
            plane.Set(p.x, p.y, mcAbsorber);
        // From one side of the wall to the other, through its middle part.
        const double nx = -std::sin(a), ny = std::cos(a);
        for (int ray = 0; ray < 360; ++ray) {
            const double t = ray / 360.0 * 2 * std::numbers::pi;
            const double dx = std::cos(t), dy = std::sin(t);
            if (std::abs(dx * nx + dy * ny) < 0.3)
                continue; // so flat that it would cross beyond the wall's end
            const double side = dx * nx + dy * ny > 0 ? -1 : 1;
            const double sx = 500 + side * 40 * nx + 0.37, sy = 350 + side * 40 * ny + 0.21;
            RayPath path;
            const MarchResult result = MarchRay(plane.cells(), kBuiltInPrimary, sx, sy, dx, dy, kMainVertexCap, path);
            ASSERT_EQ(result.end, RayEnd::Absorbed) << wallDegrees << " degrees, ray at " << t;
        }
    }
}

TEST(PaintStroke, ExactlyItsPixelsChangeAndRestoringPutsThemBack)
{
    QImage picture = BuiltInScene().picture;
    TestPlane plane;
    FillPlane(picture, plane.cells());
    const QImage before = picture.copy();
    std::vector<std::int32_t> planeBefore;
    for (int x = 0; x < kPlaneWidth; ++x)
        planeBefore.insert(planeBefore.end(), plane.cells()[x], plane.cells()[x] + kPlaneHeight);
    // Across the tube's top wall and the diagonal mirror, in the flat mirror's colour.
    const std::vector<PixelPoint> pixels = StrokePixels({300, 200}, {520, 520}, 4);
    const Pixels stroke = AsSet(pixels);
    const Material& amber = *MaterialOf(mcHorizontalMirror);
    const ReplacedStroke replaced = PaintPixels(picture, plane.cells(), pixels, amber);
    for (int y = 0; y < kPlaneHeight; ++y)
        for (int x = 0; x < kPlaneWidth; ++x) {
            const bool inside = stroke.count({x, y}) > 0;
            ASSERT_EQ(picture.pixel(x, y), inside ? amber.Colour() : before.pixel(x, y)) << x << ", " << y;
            ASSERT_EQ(plane.cells()[x][y], inside ? mcHorizontalMirror : planeBefore[static_cast<std::size_t>(x) * kPlaneHeight + y]);
        }
    RestoreStroke(picture, plane.cells(), replaced);
    EXPECT_EQ(picture, before);
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y)
            ASSERT_EQ(plane.cells()[x][y], planeBefore[static_cast<std::size_t>(x) * kPlaneHeight + y]) << x << ", " << y;
}

TEST(PlaceWarnings, AnEyepieceNoRayCanReachAndAnEntranceThatWallsBlockAreSaid)
{
    const TestPlane tube = TestPlane::Telescope();
    struct Case {
        const char* what;
        std::optional<PixelRect> eyepiece;
        std::optional<Entrance> entrance;
        int warnings;
        const char* says; // in the one warning, if any
    };
    const Case cases[] = {
        {"the built-in places", kBuiltInEyepiece, kBuiltInEntrance, 0, ""},
        {"none named", std::nullopt, std::nullopt, 0, ""},
        {"an eyepiece wholly in free space", PixelRect{600, 300, 620, 320}, std::nullopt, 1, "(600, 300)–(620, 320)"},
        {"an eyepiece with one wall pixel in it", PixelRect{336, 80, 336, 95}, std::nullopt, 0, ""},
        {"an entrance across the tube's walls", std::nullopt, Entrance{300, 200, 500}, 1, "x = 300"},
        {"an entrance inside the tube", std::nullopt, Entrance{300, 240, 470}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneMetadata metadata;
        metadata.eyepiece = c.eyepiece;
        metadata.entrance = c.entrance;
        const QStringList warnings = PlaceWarnings(tube.cells(), metadata);
        ASSERT_EQ(warnings.size(), c.warnings) << warnings.join(' ').toStdString();
        if (c.warnings) {
            EXPECT_TRUE(warnings.front().contains(QString::fromUtf8(c.says))) << warnings.front().toStdString();
        }
    }
}
