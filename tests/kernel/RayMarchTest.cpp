// The march: where rays end on the telescope, the mirror arithmetic to the last bit, the caps,
// truncation at the border. Small fixture planes are all free space but for a few pixels.
#include "kernel/trace/RayMarch.h"
#include "kernel/trace/RayState.h"
#include "kernel/trace/Reflect.h"
#include "tests/support/TestPlane.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Vertex {
    double x, y;
    // Exact comparison of doubles is intended: vertices after the start are whole pixel numbers.
    bool operator==(const Vertex&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Vertex& v) { return out << "(" << v.x << ", " << v.y << ")"; }

// A path of n segments has n + 1 vertices, the start at index 0, so the segment count is itself
// the index of the last one. Use it for drawn rays.
Vertex LastVertex(const RayPath& path, const MarchResult& ray) { return {path.xs[ray.segments], path.ys[ray.segments]}; }

// Built on first use and shared by the tests that need it; it is const so that no test can alter
// the plane for another.
const TestPlane& Telescope()
{
    static const TestPlane plane = TestPlane::Telescope();
    return plane;
}

// Where a main ray from (200, y) travelling right is absorbed, by the layout of the telescope.
Vertex ExpectedEndFromTheLeft(int y)
{
    // The order of these tests matters only for reading, since the row ranges do not overlap. Rows
    // 260 to 320 and 396 to 458 match none of them and fall through to the last return.
    if (y <= 257 || y >= 461)
        return {951, static_cast<double>(y)}; // the closed end wall above or below the primary
    if (y == 258) return {940, 258};
    if (y == 259) return {939, 259};
    if (y == 459) return {938, 459};
    if (y == 460) return {939, 460};
    if (y == 321 || y == 322)
        return {324, static_cast<double>(y)}; // the diagonal's upper cap
    // The black back slopes at 45 degrees, one column per row: row 350 ends at x = 352, as the
    // straight-on case further down also expects.
    if (y >= 323 && y <= 395)
        return {static_cast<double>(y + 2), static_cast<double>(y)}; // the diagonal's black back
    // The negative x is a marker the caller tests for; no absorbed ray can end there, so it cannot
    // be mistaken for a real column.
    return {-1, 95}; // mirrored up the drawtube: x checked separately
}

} // namespace

TEST(MarchOnTheTelescope, EveryRowOfTheTubeEndsWhereTheLayoutSays)
{
    for (int y = 236; y <= 474; ++y) {
        RayPath path;
        const MarchResult ray = MarchRay(Telescope().cells(), kBuiltInPrimary, 200, y, 1, 0, kMainVertexCap, path);
        ASSERT_EQ(ray.end, RayEnd::Absorbed) << "row " << y;
        const Vertex end = LastVertex(path, ray);
        const Vertex expected = ExpectedEndFromTheLeft(y);
        if (expected.x >= 0) {
            EXPECT_EQ(end, expected) << "row " << y;
            continue;
        }
        // Primary, diagonal, then the drawtube's cover near the focus.
        EXPECT_EQ(end.y, 95) << "row " << y;
        EXPECT_GE(end.x, 360) << "row " << y;
        EXPECT_LE(end.x, 363) << "row " << y;
        // Two bounces and the final stretch make at least three segments. The assertion also has
        // to come before the reads of path[segments - 1] below, which need a mirror vertex there.
        ASSERT_GE(ray.segments, 3) << "row " << y;
        EXPECT_EQ(path.xs[1], 938) << "first bounce on the grey face, row " << y;
        // The plane is indexed by column first, then row. The casts lose nothing, as a mirror
        // vertex holds whole pixel numbers.
        EXPECT_EQ(Telescope().cells()[static_cast<int>(path.xs[ray.segments - 1])][static_cast<int>(path.ys[ray.segments - 1])],
                  mcDiagonalMirror)
            << "last bounce on the silver face, row " << y;
    }
}

TEST(MarchOnTheTelescope, StraightUpTheDrawtubeAndIntoTheDiagonalsBack)
{
    struct Case {
        const char* name;
        double x, y, dx, dy;
        Vertex end;
    };
    const Case cases[] = {
        {"up through the opening to the cover", 360, 300, 0, -1, {360, 95}},
        {"in at the open end onto the diagonal's back", 100, 350, 1, 0, {352, 350}},
    };
    for (const Case& c : cases) {
        RayPath path;
        const MarchResult ray = MarchRay(Telescope().cells(), kBuiltInPrimary, c.x, c.y, c.dx, c.dy, kMainVertexCap, path);
        EXPECT_EQ(ray.end, RayEnd::Absorbed) << c.name;
        // A single segment shows that the ray met no mirror on its way to the wall.
        EXPECT_EQ(ray.segments, 1) << c.name;
        EXPECT_EQ(LastVertex(path, ray), c.end) << c.name;
    }
}

TEST(Reflection, ConcaveAtTheGreyFaceToTheLastBit)
{
    TestPlane plane;
    plane.Set(938, 300, mcConcaveMirror);
    RayPath path;
    const MarchResult ray = MarchRay(plane.cells(), kBuiltInPrimary, 936.5, 300.5, 1, 0, kSecondaryVertexCap, path);
    // (1, 0) turned by the normal c = 1677/1675, s = -50/1675, lengthened by c^2 + s^2.
    EXPECT_EQ(ray.dx, -1.0014984183559812);
    // With c and s as above, dx is -(c^2 - s^2) = -2809829 / 2805625 and dy is -2cs = 167700 /
    // 2805625. The comparison is exact, so even a reordering of the kernel's arithmetic that only
    // changes the rounding fails here.
    EXPECT_EQ(ray.dy, 0.05977277790153709);
    EXPECT_EQ(ray.end, RayEnd::LeftPicture);
    EXPECT_EQ((Vertex{path.xs[1], path.ys[1]}), (Vertex{938, 300}));
    // The next step went on from the position on the mirror pixel, not from one step back.
    double x = 937.5, y = 300.5;
    int steps = 0;
    // The cast makes the loop stop at x <= -1, the same truncation the march uses. About 938 steps
    // are needed, and the bound of 2000 keeps a wrong direction from looping forever.
    while (static_cast<int>(x) >= 0 && steps < 2000) {
        x += ray.dx;
        y += ray.dy;
        ++steps;
    }
    EXPECT_EQ(LastVertex(path, ray), (Vertex{static_cast<double>(static_cast<int>(x)), static_cast<double>(static_cast<int>(y))}));
}

TEST(Reflection, DiagonalStepsBackAndTurnsAHairShortOfAUnitStep)
{
    TestPlane plane;
    plane.Set(500, 300, mcDiagonalMirror);
    RayPath path;
    // The steps go 502.5, 501.5, 500.5, and the last lands on the mirror. Going back one step puts
    // the turn at 501.5, so the ray climbs in column 501; without it the end would be in column
    // 500.
    const MarchResult ray = MarchRay(plane.cells(), kBuiltInPrimary, 502.5, 300.5, -1, 0, kSecondaryVertexCap, path);
    EXPECT_EQ(ray.dx, 0.0);
    EXPECT_NEAR(ray.dy, -0.99999999089, 1e-11);
    EXPECT_NE(ray.dy, -1.0) << "Sin45 is the sine of slightly less than pi/4";
    EXPECT_EQ(ray.end, RayEnd::LeftPicture);
    ASSERT_EQ(ray.segments, 2);
    EXPECT_EQ((Vertex{path.xs[1], path.ys[1]}), (Vertex{500, 300})) << "the vertex is the mirror pixel";
    // Straight up from the stepped-back point x = 501.5, not from the mirror pixel.
    EXPECT_EQ(LastVertex(path, ray), (Vertex{501, -1}));
}

TEST(Reflection, HorizontalMirrorFlipsOnlyTheVerticalComponentAndStillWritesAVertex)
{
    struct Case {
        const char* name;
        double dx, dy, expectedDx, expectedDy;
    };
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the first case checks the value of the flipped
    // zero but not its sign.
    const Case cases[] = {
        {"along the mirror", 1, 0, 1, -0.0},
        {"downwards to the right", 0.6, 0.8, 0.6, -0.8},
    };
    for (const Case& c : cases) {
        TestPlane plane;
        plane.Set(500, 300, mcHorizontalMirror);
        RayPath path;
        // Starting one step before the pixel's middle makes the very first step land on the
        // mirror, whatever the direction.
        const MarchResult ray = MarchRay(plane.cells(), kBuiltInPrimary, 500.5 - c.dx, 300.5 - c.dy, c.dx, c.dy, kSecondaryVertexCap, path);
        EXPECT_EQ(ray.dx, c.expectedDx) << c.name;
        EXPECT_EQ(ray.dy, c.expectedDy) << c.name;
        ASSERT_EQ(ray.segments, 2) << c.name;
        EXPECT_EQ((Vertex{path.xs[1], path.ys[1]}), (Vertex{500, 300})) << c.name;
    }
}

// ReflectAbout changes its first two arguments in place. About (1, 0) the dot product is 0.6, so
// dx becomes 0.6 - 2 * 0.6 = -0.6 and dy stays; the inputs must be set again before the second
// call.
TEST(Reflection, SixLineRuleIsTheMirrorImageForAUnitNormal)
{
    double dx = 0.6, dy = 0.8;
    ReflectAbout(dx, dy, 1, 0); // a mirror facing along x
    EXPECT_DOUBLE_EQ(dx, -0.6);
    EXPECT_DOUBLE_EQ(dy, 0.8);
    dx = 0.6;
    dy = 0.8;
    ReflectAbout(dx, dy, 0, 1);
    EXPECT_DOUBLE_EQ(dx, 0.6);
    EXPECT_DOUBLE_EQ(dy, -0.8);
}

namespace {

// A row of horizontal mirrors at y = 300 from x = 501 on, then free space or a wall.
struct MirrorRun {
    int mirrors;
    bool wallAfter;
};

// The ray moves along the row by one pixel a step. Flipping a zero dy leaves it in the row, so it
// meets the mirrors one after another and gains a vertex at each.
MarchResult RunAlongMirrors(const MirrorRun& run, int cap, RayPath& path)
{
    TestPlane plane;
    for (int i = 0; i < run.mirrors; ++i)
        plane.Set(501 + i, 300, mcHorizontalMirror);
    if (run.wallAfter)
        plane.Set(501 + run.mirrors, 300, mcAbsorber);
    return MarchRay(plane.cells(), kBuiltInPrimary, 500.5, 300.5, 1, 0, cap, path);
}

} // namespace

TEST(VertexCap, TheLastDrawnRayHasCapSegmentsOneMoreMirrorAbandonsIt)
{
    struct Case {
        const char* name;
        int cap;
        MirrorRun run;
        RayEnd end;
        int segments;
    };
    // A run of m mirrors that ends normally has m + 1 segments, so 49 mirrors give 50 and 89 give
    // 90. The zeros in the abandoned cases are fillers: segments are compared only for drawn rays.
    const Case cases[] = {
        {"blue ray, 49 mirrors, out at the border", kSecondaryVertexCap, {49, false}, RayEnd::LeftPicture, 50},
        {"blue ray, 49 mirrors, then a wall", kSecondaryVertexCap, {49, true}, RayEnd::Absorbed, 50},
        {"blue ray, 50 mirrors, then a wall it never reaches", kSecondaryVertexCap, {50, true}, RayEnd::VertexCapPassed, 0},
        {"blue ray, 50 mirrors, then free space", kSecondaryVertexCap, {50, false}, RayEnd::VertexCapPassed, 0},
        {"main ray, 89 mirrors, then a wall", kMainVertexCap, {89, true}, RayEnd::Absorbed, 90},
        {"main ray, 90 mirrors, then a wall it never reaches", kMainVertexCap, {90, true}, RayEnd::VertexCapPassed, 0},
    };
    for (const Case& c : cases) {
        RayPath path;
        const MarchResult ray = RunAlongMirrors(c.run, c.cap, path);
        EXPECT_EQ(ray.end, c.end) << c.name;
        if (ray.Drawn()) {
            EXPECT_EQ(ray.segments, c.segments) << c.name;
        } else {
            // Abandoned on the step right after the last mirror, before looking at that pixel.
            EXPECT_EQ(RayPixel.x, 501 + c.run.mirrors) << c.name;
        }
    }
}

TEST(StepCap, ThreeThousandStepsAndNotOneMore)
{
    struct Case {
        const char* name;
        double x, dx;
        RayEnd end;
    };
    // 250 + 3000 * 0.25 is exactly 1000, outside the picture, while 249.75 + 750 is 999.75, still
    // pixel 999. The cap therefore falls exactly between these two starts.
    const Case cases[] = {
        {"a zero step never gets anywhere", 100.5, 0, RayEnd::StepCapReached},
        {"reaches x = 1000 on step 3000", 250, 0.25, RayEnd::LeftPicture},
        {"would reach x = 1000 on step 3001", 249.75, 0.25, RayEnd::StepCapReached},
    };
    for (const Case& c : cases) {
        TestPlane plane;
        RayPath path;
        const MarchResult ray = MarchRay(plane.cells(), kBuiltInPrimary, c.x, 300.5, c.dx, 0, kMainVertexCap, path);
        EXPECT_EQ(ray.end, c.end) << c.name;
        EXPECT_EQ(ray.steps, 3000) << c.name;
        // Sum and product agree exactly because 0.25 and these starts are exact in binary; a step
        // such as 0.1 would gather rounding errors and break the equality.
        EXPECT_EQ(RayPos.x, c.x + 3000 * c.dx) << c.name;
    }
}

TEST(Truncation, TowardZeroSoTheRayLeavesOnlyAtMinusOne)
{
    struct Case {
        const char* name;
        double x, y, dx, dy;
        bool wallAtPixelZero;
        RayEnd end;
        Vertex last;
        int segments;
    };
    // From 0.5 the steps give -0.25 and then -1. Rounding down instead of toward zero would put
    // -0.25 in pixel -1 and let the ray out one step early, past the wall in the second case.
    const Case cases[] = {
        {"-0.25 is pixel 0, inside; -1 leaves", 0.5, 300.5, -0.75, 0, false, RayEnd::LeftPicture, {-1, 300}, 1},
        {"-0.25 is pixel 0 and reads its wall", 0.5, 300.5, -0.75, 0, true, RayEnd::Absorbed, {0, 300}, 1},
        {"upwards: -0.5 is row 0, -1.5 leaves", 400.5, 0.5, 0, -1, false, RayEnd::LeftPicture, {400, -1}, 1},
        {"right edge: 999.9 is inside, 1000 leaves", 998.95, 10, 0.95, 0, false, RayEnd::LeftPicture, {1000, 10}, 1},
    };
    for (const Case& c : cases) {
        TestPlane plane;
        // The ray also starts in this pixel, but the start is not tested, so the wall is met only
        // when the first step lands on -0.25.
        if (c.wallAtPixelZero)
            plane.Set(0, 300, mcAbsorber);
        RayPath path;
        const MarchResult ray = MarchRay(plane.cells(), kBuiltInPrimary, c.x, c.y, c.dx, c.dy, kSecondaryVertexCap, path);
        EXPECT_EQ(ray.end, c.end) << c.name;
        EXPECT_EQ(ray.segments, c.segments) << c.name;
        EXPECT_EQ(LastVertex(path, ray), c.last) << c.name;
        EXPECT_EQ((Vertex{path.xs[0], path.ys[0]}), (Vertex{c.x, c.y})) << "the start is kept as given: " << c.name;
    }
}

TEST(Start, OnAWallStillMarchesSinceTheStartPixelIsNeverTested)
{
    TestPlane plane;
    // Were the start pixel tested, the ray would end at (500, 300); the second wall gives it a
    // definite end five steps later.
    plane.Set(500, 300, mcAbsorber).Set(505, 300, mcAbsorber);
    RayPath path;
    const MarchResult ray = MarchRay(plane.cells(), kBuiltInPrimary, 500, 300, 1, 0, kSecondaryVertexCap, path);
    EXPECT_EQ(ray.end, RayEnd::Absorbed);
    EXPECT_EQ(LastVertex(path, ray), (Vertex{505, 300}));
}

TEST(Start, UnknownCodesLetTheRayPass)
{
    TestPlane plane;
    plane.Set(501, 300, 64).Set(502, 300, 200).Set(503, 300, 1).Set(504, 300, mcAbsorber);
    RayPath path;
    const MarchResult ray = MarchRay(plane.cells(), kBuiltInPrimary, 500, 300, 1, 0, kSecondaryVertexCap, path);
    // One segment means that none of the three codes stopped the ray, turned it or wrote a vertex.
    EXPECT_EQ(ray.segments, 1);
    EXPECT_EQ(LastVertex(path, ray), (Vertex{504, 300}));
}
