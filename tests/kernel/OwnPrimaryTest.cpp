// A scene's own primary: reflections about the true normal against values worked out by hand,
// and a paraboloid that brings light along its axis to its focus.
#include "kernel/trace/RayMarch.h"
#include "kernel/trace/Reflect.h"
#include "tests/support/TestPlane.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Turned {
    MarchResult ray;
    RayPath path;
};

// A ray whose first step lands on the one concave pixel (px, py), in the middle of the pixel.
Turned OffThePixel(const ScenePrimary& primary, int px, int py, double dx, double dy)
{
    TestPlane plane;
    plane.Set(px, py, mcConcaveMirror);
    Turned t;
    t.ray = MarchRay(plane.cells(), primary, px + 0.5 - dx, py + 0.5 - dy, dx, dy, kSecondaryVertexCap, t.path);
    return t;
}

} // namespace

TEST(OwnPrimary, ReflectsAboutTheTrueNormalAsWorkedOutByHand)
{
    struct Case {
        const char* what;
        ScenePrimary primary;
        int px, py;
        double dx, dy;
        double expectedDx, expectedDy;
    };
    const Case cases[] = {
        // Normal (600, 250) / 650 = (12, 5) / 13: d - 2 (d.n) n.
        {"sphere, off the axis", ScenePrimary::Sphere(100, 350, 650), 700, 600, 1, 0, -119.0 / 169, -120.0 / 169},
        // The built-in sphere's centre and radius as a key: the same direction as the built-in rule
        // gives at (938, 300), but the normal (1677, -50) is normalised, so the length stays 1.
        {"sphere like the built-in", ScenePrimary::Sphere(-739, 350, 1675), 938, 300, 1, 0, -2809829.0 / 2814829,
         167700.0 / 2814829},
        // A fractional centre: normal (4.5, -6) / 7.5 = (0.6, -0.8).
        {"sphere, fractional centre", ScenePrimary::Sphere(695.5, 306, 7.5), 700, 300, 0, 1, 0.96, -0.28},
        {"sphere, any radius: only the centre counts", ScenePrimary::Sphere(695.5, 306, 500), 700, 300, 0, 1, 0.96, -0.28},
        // Normal (2F, 0): straight back along the axis, the y component kept.
        {"paraboloid, on the axis", ScenePrimary::Paraboloid(900, 350, 400), 880, 350, 1, 0, -1, 0},
        {"paraboloid, on the axis, slanted", ScenePrimary::Paraboloid(900, 350, 400), 880, 350, 0.6, 0.8, -0.6, 0.8},
        // Normal (300, 400) / 500 = (0.6, 0.8), whatever the column.
        {"paraboloid, off the axis", ScenePrimary::Paraboloid(950, 50, 150), 940, 450, 1, 0, 0.28, -0.96},
        {"paraboloid, another column", ScenePrimary::Paraboloid(950, 50, 150), 500, 450, 1, 0, 0.28, -0.96},
        {"paraboloid, a step of two keeps its length", ScenePrimary::Paraboloid(950, 50, 150), 940, 450, 2, 0, 0.56,
         -1.92},
        // Normal (-120, -160) / 200 = (-0.6, -0.8): a sphere opening toward +x works the same way.
        {"sphere opening the other way", ScenePrimary::Sphere(220, 460, 200), 100, 300, -1, 0, -0.28, 0.96},
        // At the centre itself there is no normal: the step goes on as it came.
        {"sphere, at its centre", ScenePrimary::Sphere(400, 300, 100), 400, 300, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Turned t = OffThePixel(c.primary, c.px, c.py, c.dx, c.dy);
        ASSERT_EQ(t.ray.end, RayEnd::LeftPicture);
        ASSERT_EQ(t.ray.segments, 2) << "one mirror vertex, then the edge";
        EXPECT_EQ(t.path.xs[1], c.px);
        EXPECT_EQ(t.path.ys[1], c.py);
        EXPECT_NEAR(t.ray.dx, c.expectedDx, 1e-12);
        EXPECT_NEAR(t.ray.dy, c.expectedDy, 1e-12);
        EXPECT_NEAR(std::hypot(t.ray.dx, t.ray.dy), std::hypot(c.dx, c.dy), 1e-12);

        // The rule itself, in the order the normal is computed, to the last bit.
        double nx = c.primary.shape == PrimaryShape::Sphere ? c.px - c.primary.x : 2 * c.primary.length;
        double ny = c.py - c.primary.y;
        const double len = std::sqrt(nx * nx + ny * ny);
        double dx = c.dx, dy = c.dy;
        if (len > 0)
            ReflectAbout(dx, dy, nx / len, ny / len);
        EXPECT_EQ(t.ray.dx, dx);
        EXPECT_EQ(t.ray.dy, dy);
    }
}

// A face three pixels thick, as the designer draws it, and steps shorter than a pixel: turned
// where it stood, such a ray would land in the face again and be turned back, to and fro until
// given up. It steps back to where it was before the step, turns once and leaves.
TEST(OwnPrimary, ATurnedRayLeavesAThickFace)
{
    struct Case {
        const char* what;
        ScenePrimary primary;
        double x, y, dx, dy;
    };
    const Case cases[] = {
        {"paraboloid, half steps", ScenePrimary::Paraboloid(900, 350, 400), 897.1, 300.5, 0.5, 0},
        {"paraboloid, slanted", ScenePrimary::Paraboloid(900, 350, 400), 896.9, 300.2, 0.6, 0.05},
        {"sphere, off the axis", ScenePrimary::Sphere(100, 350, 800), 897.05, 320.5, 0.7, -0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPlane plane;
        for (int y = 290; y <= 330; ++y)
            for (int x = 897; x <= 899; ++x)
                plane.Set(x, y, mcConcaveMirror);
        RayPath path;
        const MarchResult ray = MarchRay(plane.cells(), c.primary, c.x, c.y, c.dx, c.dy, kMainVertexCap, path);
        EXPECT_EQ(ray.end, RayEnd::LeftPicture);
        ASSERT_EQ(ray.segments, 2) << "one turn, then the edge";
        const int px = static_cast<int>(c.x + c.dx), py = static_cast<int>(c.y + c.dy);
        EXPECT_EQ(path.xs[1], px);
        EXPECT_EQ(path.ys[1], py);
        // By hand: the step into the face taken back, the step turned about the pixel's normal,
        // then straight on to the edge.
        double dx = c.dx, dy = c.dy;
        ASSERT_TRUE(ReflectOwnPrimary(dx, dy, px, py, c.primary));
        ASSERT_LT(dx, 0);
        double x = (c.x + c.dx) - c.dx, y = (c.y + c.dy) - c.dy;
        int steps = 1;
        do {
            x = x + dx;
            y = y + dy;
            ++steps;
        } while (static_cast<int>(x) >= 0); // the pixel, by truncation, still in the picture
        EXPECT_EQ(ray.steps, steps);
        EXPECT_EQ(ray.x, x);
        EXPECT_EQ(ray.y, y);
    }
}

TEST(OwnPrimary, TheBuiltInPrimaryKeepsTheBuiltInRuleAndItsLengthening)
{
    // The documented bounce at (938, 300), bit for bit, against the same pixel with a sphere of
    // the same centre and radius named by a scene: only the length differs.
    const Turned builtIn = OffThePixel(kBuiltInPrimary, 938, 300, 1, 0);
    EXPECT_EQ(builtIn.ray.dx, -1.0014984183559812);
    EXPECT_EQ(builtIn.ray.dy, 0.05977277790153709);
    const Turned own = OffThePixel(ScenePrimary::Sphere(-739, 350, 1675), 938, 300, 1, 0);
    EXPECT_NEAR(own.ray.dx / own.ray.dy, builtIn.ray.dx / builtIn.ray.dy, 1e-12);
    EXPECT_GT(std::hypot(builtIn.ray.dx, builtIn.ray.dy), 1.003);
}

TEST(OwnPrimary, AParaboloidBringsLightAlongItsAxisToItsFocus)
{
    struct Case {
        double vx, vy, f;
        int halfAperture;
    };
    const Case cases[] = {{936, 350, 837.5, 115}, {900, 350, 400, 150}, {950, 300.5, 250.25, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "vertex (" << c.vx << ", " << c.vy << "), F " << c.f);
        // The face one pixel thick, each row's pixel the one nearest the curve x = VX - h^2 / 4F.
        TestPlane plane;
        const int axis = static_cast<int>(c.vy);
        for (int y = axis - c.halfAperture; y <= axis + c.halfAperture; ++y) {
            const double h = y - c.vy;
            plane.Set(static_cast<int>(std::lround(c.vx - h * h / (4 * c.f))), y, mcConcaveMirror);
        }
        const ScenePrimary primary = ScenePrimary::Paraboloid(c.vx, c.vy, c.f);
        int crossings = 0;
        for (int y = axis - c.halfAperture; y <= axis + c.halfAperture; ++y) {
            if (y == c.vy)
                continue; // straight back along the axis: it crosses nowhere
            RayPath path;
            const MarchResult ray = MarchRay(plane.cells(), primary, 0, y, 1, 0, kMainVertexCap, path);
            ASSERT_EQ(ray.segments, 2) << "row " << y << ": one bounce, then the edge";
            // From the position on the mirror pixel along the reflected step to the axis.
            const double x0 = path.xs[1];
            const double t = (c.vy - y) / ray.dy;
            ASSERT_GT(t, 0) << "row " << y << " turns toward the axis";
            EXPECT_NEAR(x0 + t * ray.dx, c.vx - c.f, 1.0) << "row " << y;
            ++crossings;
        }
        EXPECT_EQ(crossings, 2 * c.halfAperture + (c.vy == axis ? 0 : 1));
    }
}
