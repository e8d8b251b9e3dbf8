// The exact scattered share against view factors worked out by hand: an eyepiece bar above a floor
// point, a small far eyepiece, an occluder's shadow, a mirror's image, the cone of acceptance, and
// a point closed in by eyepiece, which can take no more than all the light.
#include "tests/support/TestPlane.h"
#include "kernel/trace/ExactScatter.h"
#include "kernel/trace/EyepieceView.h"
#include "kernel/trace/MaterialBytes.h"
#include "kernel/trace/RayState.h"
#include "kernel/trace/ScatterShareCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr WallNormal kUp{0, -1};

void Block(TestPlane& plane, int left, int top, int right, int bottom, std::int32_t code = mcAbsorber)
{
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            plane.Set(x, y, code);
}

// Lambert's share of the directions from (x0, y0) to the stretch x1 .. x2 of the row y, above it,
// about the normal straight up: rho * (sin t2 - sin t1) / 2, t = atan((x - x0) / (y0 - y)).
double RowShare(double rho, double x0, double y0, double x1, double x2, double y)
{
    return rho * (std::sin(std::atan((x2 - x0) / (y0 - y))) - std::sin(std::atan((x1 - x0) / (y0 - y)))) / 2;
}

ExactScatter OnPlane(const TestPlane& plane, EyepieceView view) { return ExactScatter(MarchOnPlane(plane.cells(), {}), view); }

struct BarCase {
    const char* name;
    double x0;          // the scatter point, on row 399.5 above the floor (rows 400 on)
    bool occluder;      // a wall on row 300, x 480 .. 519, casting its shadow on the bar
};

} // namespace

// The bar is the eyepiece, rows 200, x 400 .. 599: light from below meets its underside, y = 201.
TEST(ExactScatter, MatchesTheViewFactorOfABarAboveAFloorPointWithAndWithoutAnOccludersShadow)
{
    const BarCase cases[] = {
        {"straight below the bar's middle", 500.5, false},
        {"below its left end", 400.5, false},
        {"well to the side", 150.5, false},
        {"an occluder between", 500.5, true},
        {"the occluder off centre", 470.5, true},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlane plane;
        Block(plane, 0, 400, 999, 699);
        Block(plane, 400, 200, 599, 200);
        if (c.occluder)
            Block(plane, 480, 300, 519, 300);
        ExactScatter exact = OnPlane(plane, {PixelRect{400, 200, 599, 200}});
        const double rho = 0.5;
        double expected = RowShare(rho, c.x0, 399.5, 400, 600, 201);
        if (c.occluder) {
            // The shadow: the occluder's underside, y = 301, seen from the point, projected onto the bar.
            const double scale = (399.5 - 201) / (399.5 - 301);
            const double s1 = std::max(400.0, c.x0 + (480 - c.x0) * scale), s2 = std::min(600.0, c.x0 + (520 - c.x0) * scale);
            if (s2 > s1)
                expected -= RowShare(rho, c.x0, 399.5, s1, s2, 201);
        }
        const ScatterShare share = exact.From(c.x0, 399.5, 1, kUp, rho);
        EXPECT_NEAR(share.eyepiece, expected, 0.01 * expected);
        EXPECT_EQ(share.accepted, share.eyepiece); // no cone: everything that lands counts
    }
}

// An eyepiece two pixels wide in a ceiling 555 px above fills 0.2 degrees, less than the fine pass's
// spacing: from each of many points the directions aimed at it find it. Only its underside, y = 44,
// shows.
TEST(ExactScatter, NeverMissesASmallFarEyepiece)
{
    TestPlane plane;
    Block(plane, 0, 600, 999, 699);
    Block(plane, 0, 0, 999, 43);
    ExactScatter exact = OnPlane(plane, {PixelRect{500, 43, 501, 43}});
    for (double x0 = 470.5; x0 < 531; x0 += 3.7) {
        SCOPED_TRACE(x0);
        const double expected = RowShare(0.05, x0, 599.5, 500, 502, 44);
        EXPECT_NEAR(exact.From(x0, 599.5, 1, kUp, 0.05).eyepiece, expected, 0.03 * expected);
    }
}

// A horizontal mirror on row 100 above the point shows it the eyepiece bar on row 380 beside it:
// the bar's top, y = 380, mirrored about y = 101 to y = -178, as the fine pass must find it.
TEST(ExactScatter, FindsAnEyepieceSeenByWayOfAMirror)
{
    TestPlane plane;
    Block(plane, 0, 400, 999, 699);
    Block(plane, 0, 100, 999, 100, mcHorizontalMirror);
    Block(plane, 600, 380, 699, 380);
    Block(plane, 560, 340, 560, 399); // hides the bar from the point's straight view, not its image
    ExactScatter exact = OnPlane(plane, {PixelRect{600, 380, 699, 380}});
    const double x0 = 300.5, y0 = 399.5;
    // The mirror's turn comes on the step into row 100, so the image plane is its underside, y = 101.
    const double expected = RowShare(0.2, x0, y0, 600, 700, 101 - (380 - 101));
    EXPECT_NEAR(exact.From(x0, y0, 1, kUp, 0.2).eyepiece, expected, 0.02 * expected);
}

// Light arriving along (sin t, -cos t) meets the axis (0, -1) at angle |t|: with a cone of 10
// degrees only the directions within 10 degrees of straight up count.
TEST(ExactScatter, AcceptsOnlyWhatArrivesWithinTheCone)
{
    TestPlane plane;
    Block(plane, 0, 400, 999, 699);
    Block(plane, 100, 200, 899, 200);
    const double acceptance = 10 * std::numbers::pi / 180;
    ExactScatter exact = OnPlane(plane, {PixelRect{100, 200, 899, 200}, acceptance, 0, -1});
    const double x0 = 420.5, y0 = 399.5, rho = 1;
    const ScatterShare share = exact.From(x0, y0, 1, kUp, rho);
    const double all = RowShare(rho, x0, y0, 100, 900, 201);
    const double accepted = rho * std::sin(acceptance);
    EXPECT_NEAR(share.eyepiece, all, 0.01 * all);
    EXPECT_NEAR(share.accepted, accepted, 0.01 * accepted);
    EXPECT_LT(share.accepted, 0.5 * share.eyepiece);
}

// Closed in on every side by eyepiece, a wall reflecting everything sends it all there, and no more.
TEST(ExactScatter, TakesAllTheLightAndNoMoreFromAPointClosedInByEyepiece)
{
    TestPlane plane;
    Block(plane, 400, 200, 600, 400);
    Block(plane, 401, 201, 599, 399, mcFree);
    ExactScatter exact = OnPlane(plane, {PixelRect{400, 200, 600, 400}});
    for (const WallNormal n : {WallNormal{0, -1}, WallNormal{1, 0}, WallNormal{std::sqrt(0.5), std::sqrt(0.5)}}) {
        const double share = exact.From(450.5, 350.5, 1, n, 1).eyepiece;
        EXPECT_NEAR(share, 1, 1e-12);
        EXPECT_LE(share, 1 + 1e-15);
    }
}

// The batch march and the march one ray at a time give the same share, and the latter leaves the
// shared position as it found it.
TEST(ExactScatter, TheBatchAndTheSingleMarchAgreeAndLeaveRayPosAlone)
{
    const TestPlane plane = TestPlane::Telescope();
    const MaterialBytes bytes(plane.cells());
    const EyepieceView view{kBuiltInEyepiece};
    ExactScatter single(MarchOnPlane(plane.cells(), {}), view), batch(MarchOnBytes(bytes, {}), view);
    ASSERT_EQ(plane.cells()[270][474], mcFree);
    ASSERT_EQ(plane.cells()[270][475], mcAbsorber);
    RayPos = {12.5, 34.5};
    RayPixel = {12, 34};
    const ScatterShare a = single.From(270.5, 474.5, 1, kUp, 0.05), b = batch.From(270.5, 474.5, 1, kUp, 0.05);
    EXPECT_GT(a.eyepiece, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(RayPos.x, 12.5);
    EXPECT_EQ(RayPos.y, 34.5);
    EXPECT_EQ(RayPixel.x, 12);
    EXPECT_EQ(RayPixel.y, 34);
}

struct AxisCase {
    const char* name;
    PixelRect rect;
    PixelRect open; // the free space about it; the rest is wall
    double x, y;
};

TEST(DrawtubeAxis, PointsFromTheSideFacingTheTubeIntoTheEyepiece)
{
    const AxisCase cases[] = {
        {"tube below, as the built-in drawtube", {336, 95, 385, 95}, {300, 96, 420, 400}, 0, -1},
        {"tube above", {336, 300, 385, 300}, {300, 100, 420, 299}, 0, 1},
        {"tube to the left", {800, 300, 800, 340}, {100, 290, 799, 350}, 1, 0},
        {"tube to the right", {100, 300, 101, 340}, {102, 290, 700, 350}, -1, 0},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        EyepieceView view{c.rect};
        FindDrawtubeAxis(view, [&](int x, int y) { return c.open.Contains(x, y); });
        EXPECT_EQ(view.axisX, c.x);
        EXPECT_EQ(view.axisY, c.y);
    }
    const TestPlane telescope = TestPlane::Telescope();
    EyepieceView builtIn{kBuiltInEyepiece};
    builtIn.axisY = 1;
    FindDrawtubeAxis(builtIn, [&](int x, int y) { return telescope.cells()[x][y] == mcFree; });
    EXPECT_EQ(builtIn.axisX, 0);
    EXPECT_EQ(builtIn.axisY, -1);
}

// A fan's start anywhere in one pixel, by steps of any length, gives that pixel's share: the one
// from its centre with steps of one pixel. A cache hands back the very doubles worked out, and a
// start in the next pixel is not taken for it.
TEST(ExactScatter, AFansShareIsItsStartPixelsAndIsKeptByIt)
{
    const TestPlane plane = TestPlane::Telescope();
    const EyepieceView view{kBuiltInEyepiece};
    ExactScatter plain(MarchOnPlane(plane.cells(), {}), view);
    ScatterShareCache cache;
    ExactScatter kept(MarchOnPlane(plane.cells(), {}), view, &cache);
    ASSERT_EQ(plane.cells()[270][474], mcFree);
    ASSERT_EQ(plane.cells()[270][475], mcAbsorber);
    const ScatterShare centre = plain.From(270.5, 474.5, 1, kUp, 0.05);
    ASSERT_GT(centre.eyepiece, 0);
    // Steps that reached row 475 from (270.1 .. 270.9, 474.0 .. 474.9), one of them lengthened.
    const double steps[][4] = {{270.2, 475.1, 0.1, 1}, {270.9, 475.4, 0.6, 0.8}, {271.1, 475.9, 0.2, 1.02}, {270.9, 475.5, 0.8, 0.6}};
    for (const auto& s : steps) {
        const WallNormal n = kUp;
        EXPECT_EQ(plain.OfFan(s[0], s[1], s[2], s[3], n, 0.05), centre);
        EXPECT_EQ(kept.OfFan(s[0], s[1], s[2], s[3], n, 0.05), centre);
    }
    EXPECT_EQ(cache.Size(), 1u);
    const ScatterShare next = kept.OfFan(272.1, 475.5, 0.6, 0.8, kUp, 0.05);
    EXPECT_EQ(next, plain.From(271.5, 474.5, 1, kUp, 0.05));
    EXPECT_NE(next, centre);
    EXPECT_EQ(cache.Size(), 2u);
}
