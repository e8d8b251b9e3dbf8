// A press traced into rays without drawing: the main ray and its fan or beam in drawing order, with
// their pens, and the start point's rules (an accepted start fires nothing, a refused one still fires).
#include "tests/support/TestPlane.h"
#include "kernel/trace/RayState.h"
#include "kernel/trace/ScatterFan.h"
#include "kernel/trace/TracePress.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectSameRay(const TracedRay& a, const RayRole role, const MarchResult& march, const RayPath& path)
{
    EXPECT_EQ(a.role, role);
    EXPECT_EQ(a.march.end, march.end);
    EXPECT_EQ(a.march.steps, march.steps);
    EXPECT_EQ(a.march.x, march.x);
    EXPECT_EQ(a.march.y, march.y);
    EXPECT_EQ(a.march.dx, march.dx);
    EXPECT_EQ(a.march.dy, march.dy);
    const int count = march.Drawn() ? march.segments + 1 : march.segments;
    ASSERT_EQ(a.vertices.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(a.vertices[static_cast<std::size_t>(i)].x, path.xs[i]) << i;
        EXPECT_EQ(a.vertices[static_cast<std::size_t>(i)].y, path.ys[i]) << i;
    }
}

} // namespace

// The scatter press into the lower wall: the main ray as MarchRay marches it, then the 126 fan rays
// from the step before the absorbing pixel, each as MarchRay marches it.
TEST(TracePress, AScatterPressGivesTheMainRayThenItsFanAsTheMarchMarchesThem)
{
    const TestPlane plane = TestPlane::Telescope();
    const TracedPress traced = TracePress(plane.cells(), kBuiltInPrimary, SceneReflectance{}, {450, 500, MouseRole::End, RayKind::Scatter}, {200, 300});
    ASSERT_EQ(traced.rays.size(), 127u);
    const double length = std::sqrt(250.0 * 250.0 + 200.0 * 200.0);
    RayPath path;
    const MarchResult main = MarchRay(plane.cells(), kBuiltInPrimary, 200, 300, 250 / length, 200 / length, kMainVertexCap, path);
    ASSERT_EQ(main.end, RayEnd::Absorbed);
    ExpectSameRay(traced.rays[0], RayRole::Main, main, path);
    EXPECT_EQ(traced.rays[0].source, RaySource::PressMain);
    std::size_t i = 1;
    ForEachFanRay(main.x, main.y, main.dx, main.dy, [&](double x, double y, double fx, double fy) {
        SCOPED_TRACE(i);
        RayPath fanPath;
        const MarchResult fan = MarchRay(plane.cells(), kBuiltInPrimary, x, y, fx, fy, kSecondaryVertexCap, fanPath);
        ExpectSameRay(traced.rays[i], RayRole::Secondary, fan, fanPath);
        EXPECT_EQ(traced.rays[i].source, RaySource::PressFan);
        ++i;
    });
    EXPECT_EQ(traced.startAfter, (TStartPoint{200, 300}));
    EXPECT_FALSE(traced.startRefused);
}

// What each press fires, by role, kind and place, from the start (200, 300) of the built-in tube.
TEST(TracePress, EachRoleAndKindFiresWhatTheWindowsPressFires)
{
    const TestPlane plane = TestPlane::Telescope();
    struct Case {
        const char* what;
        PressInput press;
        std::size_t rays;
        TStartPoint startAfter;
        bool refused;
    };
    const Case cases[] = {
        {"an accepted start fires nothing", {300, 400, MouseRole::Start, RayKind::Scatter}, 0, {300, 400}, false},
        {"a start on a wall is refused and fires from the old start", {600, 234, MouseRole::Start, RayKind::Single}, 1, {200, 300}, true},
        {"a start outside the picture is refused", {-3, 900, MouseRole::Start, RayKind::Single}, 1, {200, 300}, true},
        {"an end on the start point fires nothing", {200, 300, MouseRole::End, RayKind::Scatter}, 0, {200, 300}, false},
        {"a single ray", {900, 350, MouseRole::End, RayKind::Single}, 1, {200, 300}, false},
        {"a scatter ray out of the open end sends no fan", {0, 300, MouseRole::End, RayKind::Scatter}, 1, {200, 300}, false},
        {"a parallel beam of ten beside the main ray", {700, 300, MouseRole::End, RayKind::Parallel}, 11, {200, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TracedPress traced = TracePress(plane.cells(), kBuiltInPrimary, SceneReflectance{}, c.press, {200, 300});
        EXPECT_EQ(traced.rays.size(), c.rays);
        EXPECT_EQ(traced.startAfter, c.startAfter);
        EXPECT_EQ(traced.startRefused, c.refused);
        if (!traced.rays.empty()) {
            EXPECT_EQ(traced.rays[0].role, RayRole::Main);
            EXPECT_EQ(traced.rays[0].vertices.front().x, 200);
            EXPECT_EQ(traced.rays[0].vertices.front().y, 300);
        }
    }
}

// The beam's rays start 10 pixels apart across the direction, left of travel first; those whose start
// lies outside the picture are left out.
TEST(TracePress, TheBeamSkipsTheRaysThatStartOutsideThePicture)
{
    const TestPlane plane; // all free
    TracedRays rays;
    TraceBeam(plane.cells(), kBuiltInPrimary, 500, 20, 1, 0, rays);
    ASSERT_EQ(rays.size(), 8u) << "offsets 30 and 40 would start above the picture";
    for (std::size_t i = 0; i < rays.size(); ++i) {
        EXPECT_EQ(rays[i].role, RayRole::Secondary);
        EXPECT_EQ(rays[i].vertices.front().x, 500);
        EXPECT_EQ(rays[i].vertices.front().y, 70 - 10 * static_cast<int>(i)) << "offset " << -50 + 10 * static_cast<int>(i);
    }
}

// An abandoned ray is returned too, with the vertices the march wrote, and is not drawn.
TEST(TracePress, AnAbandonedRayIsReturnedWithTheVerticesTheMarchWrote)
{
    const TestPlane plane; // all free: a zero step never ends
    TracedRays rays;
    TraceSecondary(plane.cells(), kBuiltInPrimary, 100, 300, 0, 0, RaySource::PressFan, rays);
    ASSERT_EQ(rays.size(), 1u);
    EXPECT_EQ(rays[0].march.end, RayEnd::StepCapReached);
    EXPECT_FALSE(rays[0].Drawn());
    EXPECT_EQ(rays[0].vertices.size(), 1u) << "only the start was written";
}
