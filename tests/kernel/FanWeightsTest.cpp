// The fan's weights: the wall's normal from the pixels about the absorbing one, and the cosine
// law's shares of the reflectance, worked out by hand for a ray straight down onto a floor.
#include "tests/support/TestPlane.h"
#include "kernel/trace/FanWeights.h"
#include "kernel/trace/TracePress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>

namespace {

constexpr double kHalf = 0.70710678118654752440;

struct NormalCase {
    const char* name;
    std::function<bool(int x, int y)> wall; // the wall pixels about (500, 300), the absorbing one
    double dx, dy;                          // the absorbing step
    double nx, ny;                          // the normal expected
    bool exact;                             // exactly, not just to rounding
};

} // namespace

TEST(WallNormal, FacesTheRayExactlyOnStraightWallsAndBisectsSlopesAndCorners)
{
    const NormalCase cases[] = {
        {"floor (0 degrees)", [](int, int y) { return y >= 300; }, 0.6, 0.8, 0, -1, true},
        {"ceiling", [](int, int y) { return y <= 300; }, -0.6, -0.8, 0, 1, true},
        {"wall to the right (90 degrees)", [](int x, int) { return x >= 500; }, 0.8, 0.6, -1, 0, true},
        {"wall to the left", [](int x, int) { return x <= 500; }, -0.8, 0.6, 1, 0, true},
        {"thin line from above", [](int, int y) { return y == 300; }, 0.6, 0.8, 0, -1, true},
        {"thin line from below", [](int, int y) { return y == 300; }, 0.6, -0.8, 0, 1, true},
        {"thin upright from the right", [](int x, int) { return x == 500; }, -0.8, 0.6, 1, 0, true},
        {"45 degree slope", [](int x, int y) { return y - x >= 300 - 500; }, 0, 1, kHalf, -kHalf, false},
        {"45 degree slope from the other side", [](int x, int y) { return y - x <= 300 - 500; }, 0, -1, -kHalf, kHalf, false},
        {"inner corner", [](int x, int y) { return x >= 500 || y >= 300; }, 0.6, 0.8, -kHalf, -kHalf, false},
        {"outer corner", [](int x, int y) { return x >= 500 && y >= 300; }, 0.6, 0.8, -kHalf, -kHalf, false},
    };
    for (const NormalCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.wall(500, 300));
        ASSERT_FALSE(c.wall(static_cast<int>(500.5 - c.dx), static_cast<int>(300.5 - c.dy))); // came from open space
        const WallNormal n = EstimateWallNormal(500.5, 300.5, c.dx, c.dy, [&](int x, int y) { return !c.wall(x, y); });
        if (c.exact) {
            EXPECT_EQ(n.x, c.nx);
            EXPECT_EQ(n.y, c.ny);
        } else {
            EXPECT_NEAR(n.x, c.nx, 1e-15);
            EXPECT_NEAR(n.y, c.ny, 1e-15);
        }
    }
}

// A ray that came off a mirror pixel has no open side to look at: the wall faces it back.
TEST(WallNormal, FacesTheRayBackWhereItsSideShowsNoOpenPixel)
{
    const WallNormal n = EstimateWallNormal(500.5, 300.5, 0.6, 0.8, [](int, int) { return false; });
    EXPECT_NEAR(n.x, -0.6, 1e-15);
    EXPECT_NEAR(n.y, -0.8, 1e-15);
}

// A press straight down onto a thick floor at row 400: the fan turns (0, 1) by t_i = 0.025 + 0.05 i,
// so ray i goes (-sin t_i, cos t_i) and its cosine to the normal (0, -1) is -cos t_i, above 0 for
// i = 31 (t = 1.575) to 93 (t = 4.675). Their sum is, by the sum of a cosine series,
// -sin(63 * 0.05 / 2) cos(1.575 + 62 * 0.05 / 2) / sin(0.05 / 2).
TEST(FanWeights, AFanOffAFloorCarriesTheReflectanceByTheCosineLaw)
{
    TestPlane plane;
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 400; y < kPlaneHeight; ++y)
            plane.Set(x, y, mcAbsorber);
    const double sum = -std::sin(1.575) * std::cos(3.125) / std::sin(0.025);
    struct {
        const char* name;
        SceneReflectance reflectance;
        double rho;
    } cases[] = {
        {"the scene's value", SceneReflectance{0.05, {}}, 0.05},
        {"black walls take the scene's value", SceneReflectance{0.01, std::vector<std::uint8_t>(kPlaneWidth * kPlaneHeight, 0)}, 0.01},
        {"the wall pixel's own red byte", SceneReflectance{0.05, std::vector<std::uint8_t>(kPlaneWidth * kPlaneHeight, 51)}, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TracedPress traced = TracePress(plane.cells(), kBuiltInPrimary, c.reflectance, {300, 450, MouseRole::End, RayKind::Scatter},
                                              {300, 300});
        ASSERT_EQ(traced.rays.size(), 127u);
        ASSERT_EQ(traced.rays[0].march.end, RayEnd::Absorbed);
        EXPECT_EQ(traced.rays[0].weight, 1);
        double total = 0;
        for (int i = 0; i < 126; ++i) {
            const double theta = 0.025 + 0.05 * i;
            const double expected = i >= 31 && i <= 93 ? c.rho * -std::cos(theta) / sum : 0;
            const double w = traced.rays[static_cast<std::size_t>(i) + 1].weight;
            EXPECT_NEAR(w, expected, 1e-15) << i;
            if (expected == 0) {
                EXPECT_EQ(w, 0) << i; // into the floor: nothing, though the ray is still drawn
            }
            EXPECT_TRUE(traced.rays[static_cast<std::size_t>(i) + 1].Drawn()) << i;
            total += w;
        }
        EXPECT_NEAR(total, c.rho, 1e-15);
    }
}

// Only where the fan is made do rays carry less than the press's light.
TEST(FanWeights, MainAndBeamRaysCarryAWholeShare)
{
    TestPlane plane;
    const TracedPress traced = TracePress(plane.cells(), kBuiltInPrimary, SceneReflectance{0.3, {}},
                                          {300, 450, MouseRole::End, RayKind::Parallel}, {300, 300});
    ASSERT_EQ(traced.rays.size(), 11u);
    for (const TracedRay& ray : traced.rays)
        EXPECT_EQ(ray.weight, 1);
}
