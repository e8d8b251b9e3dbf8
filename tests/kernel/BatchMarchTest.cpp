// The batch march against MarchRay, bit for bit, on both kinds of lanes: the study's rays on the
// telescope, their fans, random rays on mirror-strewn planes, and every cap; the byte copy; the fan table.
#include "kernel/trace/BatchMarch.h"
#include "kernel/trace/ScatterFanTable.h"
#include "tests/support/TestPlane.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

// The plane is built on the first call and shared by reference from then on, so tests must only
// read it.
const TestPlane& Telescope()
{
    static const TestPlane plane = TestPlane::Telescope();
    return plane;
}

// A plane strewn with every material, mostly mirrors, so that rays turn often and end late.
const TestPlane& Strewn()
{
    // Two statics work together here: the plane itself, and a flag whose initialiser fills the
    // plane. That initialiser runs only on the first call, so later calls return the same pixels
    // without strewing again.
    static TestPlane made;
    static const bool strewn = [] {
        // The fixed seed makes each run with the same standard library strew the same plane, so a
        // failing ray can be met again.
        std::mt19937 random(14);
        std::uniform_int_distribution<int> pick(0, 999);
        // The horizontal mirror stands twice and so comes up twice as often as any other entry. 7
        // and 266 are not material codes; the low byte of 266 is 10, the horizontal mirror's, so a
        // plain cut to one byte would put a mirror where a ray should pass.
        const std::int32_t codes[] = {mcHorizontalMirror, mcHorizontalMirror, mcConcaveMirror, mcDiagonalMirror,
                                      mcAbsorber, 7, 266};
        for (int x = 0; x < kPlaneWidth; ++x)
            for (int y = 0; y < kPlaneHeight; ++y) {
                // One draw both decides whether a pixel is set and picks its code: 0 to 6 index
                // the table, 7 to 999 leave the pixel alone, so about 7 pixels in 1000 are strewn.
                const int p = pick(random);
                if (p < 7)
                    made.Set(x, y, codes[p]);
            }
        return true;
    }();
    (void)strewn;
    return made;
}

// Comparing bits is stricter than ==: 0.0 and -0.0 count as different, while a NaN matches one
// with the same bits.
std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// The places of the path MarchRay wrote: up to the last vertex of a drawn ray, else those before.
int WrittenPlaces(const MarchResult& r) { return r.Drawn() ? r.segments + 1 : r.segments; }

// The portable lanes are always tested, the AVX2 ones only where the machine offers them;
// elsewhere the tests pass on the portable lanes alone.
std::vector<BatchLanes> LaneKinds()
{
    std::vector<BatchLanes> kinds{BatchLanes::Portable};
    if (Avx2LanesAvailable())
        kinds.push_back(BatchLanes::Avx2);
    return kinds;
}

const char* Name(BatchLanes lanes) { return lanes == BatchLanes::Avx2 ? "AVX2 lanes" : "portable lanes"; }

// Marches `rays` one by one with MarchRay and all at once with the batch, and compares.
void ExpectSameAsMarchRay(ScenePlane plane, const std::vector<BatchRay>& rays, const char* what,
                          const ScenePrimary& primary = kBuiltInPrimary)
{
    // The batch reads this byte copy while MarchRay reads the plane itself, so an error in the
    // copy would also show up as a differing ray.
    const MaterialBytes bytes(plane);
    std::vector<MarchResult> expected(rays.size());
    std::vector<RayPath> expectedPaths(rays.size());
    for (std::size_t i = 0; i < rays.size(); ++i)
        expected[i] =
            MarchRay(plane, primary, rays[i].x, rays[i].y, rays[i].dx, rays[i].dy, rays[i].vertexCap, expectedPaths[i]);

    for (BatchLanes lanes : LaneKinds()) {
        std::vector<BatchOutcome> out(rays.size());
        std::vector<RayPath> paths(rays.size());
        MarchBatch(bytes, primary, rays, out, paths.data(), lanes);
        int mismatches = 0;
        // Five differing rays are enough to report; without the limit one error could print
        // thousands of messages.
        for (std::size_t i = 0; i < rays.size() && mismatches < 5; ++i) {
            const MarchResult& e = expected[i];
            const MarchResult& b = out[i].march;
            const bool same = b.end == e.end && b.segments == e.segments && b.steps == e.steps && Bits(b.x) == Bits(e.x) &&
                              Bits(b.y) == Bits(e.y) && Bits(b.dx) == Bits(e.dx) && Bits(b.dy) == Bits(e.dy);
            bool samePath = true;
            // The path is compared only when the results agree, since otherwise the segment counts
            // may differ. Places MarchRay did not write are left out: a drawn ray of 3 segments
            // has 4 to compare, one not drawn has 3.
            for (int p = 0; same && p < WrittenPlaces(e); ++p)
                samePath = samePath && Bits(paths[i].xs[p]) == Bits(expectedPaths[i].xs[p]) &&
                           Bits(paths[i].ys[p]) == Bits(expectedPaths[i].ys[p]);
            const bool sameLast = !e.Drawn() || out[i].last == LastVertex(e, expectedPaths[i]);
            if (!(same && samePath && sameLast)) {
                ++mismatches;
                ADD_FAILURE() << what << ", " << Name(lanes) << ", ray " << i << " from (" << rays[i].x << ", "
                              << rays[i].y << ") by (" << rays[i].dx << ", " << rays[i].dy << ") cap "
                              << rays[i].vertexCap << ": " << (same ? "" : "result ") << (samePath ? "" : "path ")
                              << (sameLast ? "" : "last vertex ") << "differs; MarchRay ended " << static_cast<int>(e.end)
                              << " after " << e.steps << " steps, the batch " << static_cast<int>(b.end) << " after "
                              << b.steps;
            }
        }
        // Without paths the results are the same.
        std::vector<BatchOutcome> bare(rays.size());
        // A null path pointer asks for results only. They are held against the run with paths,
        // which was checked above.
        MarchBatch(bytes, primary, rays, bare, nullptr, lanes);
        for (std::size_t i = 0; i < rays.size(); ++i)
            ASSERT_TRUE(bare[i].march.steps == out[i].march.steps && Bits(bare[i].march.x) == Bits(out[i].march.x) &&
                        bare[i].last == out[i].last)
                << what << ", " << Name(lanes) << ", ray " << i << " without paths";
    }
}

// The study's parallel rays: every tube row at every default angle, entering at x = 198.
std::vector<BatchRay> StudyRays()
{
    std::vector<BatchRay> rays;
    // The 61 angles run from -15 to 15 degrees by half a degree; with 239 rows each that makes
    // 14579 rays.
    for (int i = 0; i <= 60; ++i) {
        const double alpha = (-15 + 0.5 * i) * std::numbers::pi / 180;
        // Rays start at x = 0, moved in y so that they cross x = 198 at the given row. At 15
        // degrees 198 * tan is about 53.05, so the ray for row 236 starts at y = 182.95.
        for (int row = 236; row <= 474; ++row)
            rays.push_back({0, row - 198 * std::tan(alpha), std::cos(alpha), std::sin(alpha), kMainVertexCap});
    }
    return rays;
}

} // namespace

TEST(MaterialBytes, TheFiveCodesStayAndEveryOtherValuePasses)
{
    struct Case {
        std::int32_t code;
        std::uint8_t byte;
    };
    // After the five codes come their neighbours and values whose low byte is a code: 256 and -256
    // end in 0, 266 in 10, 384 in 128. Cutting to the low byte would turn these into walls or
    // mirrors. The last two are the ends of the 32-bit range.
    const Case cases[] = {
        {mcAbsorber, 0}, {mcHorizontalMirror, 10}, {mcConcaveMirror, 128}, {mcDiagonalMirror, 192}, {mcFree, 255},
        {1, 255},        {9, 255},                 {11, 255},             {127, 255},            {129, 255},
        {191, 255},      {193, 255},               {254, 255},            {256, 255},            {266, 255},
        {384, 255},      {-256, 255},              {-1, 255},             {0x7FFFFFFF, 255},     {-0x7FFFFFFF - 1, 255},
    };
    TestPlane plane;
    int x = 0;
    for (const Case& c : cases)
        plane.Set(x++, 699, c.code);
    const MaterialBytes bytes(plane.cells());
    x = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(bytes.at(x, 699), c.byte) << "code " << c.code;
        EXPECT_EQ(MaterialBytes::Compact(c.code), c.byte) << "code " << c.code;
        ++x;
    }
    // A pixel that was never set must read as free.
    EXPECT_EQ(bytes.at(999, 0), mcFree);
}

TEST(BatchMarch, StudyRaysOnTheTelescopeAsMarchRayMarchesThem)
{
    ExpectSameAsMarchRay(Telescope().cells(), StudyRays(), "study rays");
}

TEST(BatchMarch, FansOfTheStudyRaysAsMarchRayMarchesThem)
{
    std::vector<BatchRay> fans;
    const std::vector<BatchRay> mains = StudyRays();
    // 41 does not divide the 239 rows of an angle, so the sampled rows shift from one angle to the
    // next. 356 rays are sampled.
    for (std::size_t i = 0; i < mains.size(); i += 41) {
        RayPath path;
        const MarchResult main = MarchRay(Telescope().cells(), kBuiltInPrimary, mains[i].x, mains[i].y, mains[i].dx, mains[i].dy,
                                          kMainVertexCap, path);
        if (main.end == RayEnd::Absorbed)
            ForEachFanRay(main.x, main.y, main.dx, main.dy, [&](double x, double y, double fx, double fy) {
                fans.push_back({x, y, fx, fy, kSecondaryVertexCap});
            });
    }
    // Guards against a hollow pass: more than 50 sampled rays must have been absorbed, at 126 fan
    // rays each.
    ASSERT_GT(fans.size(), 126u * 50);
    ExpectSameAsMarchRay(Telescope().cells(), fans, "fan rays");
}

TEST(BatchMarch, RandomRaysOnAMirrorStrewnPlaneWithEveryCap)
{
    std::mt19937 random(2026);
    // Some rays start off the plane: x goes from -3 to 1003, and y, scaled by 0.7 below, from -2.1
    // to 702.1.
    std::uniform_real_distribution<double> position(-3, 1003);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
    std::uniform_real_distribution<double> length(0, 2.5);
    const int caps[] = {kSecondaryVertexCap, kMainVertexCap, 0, 1, 2, 98};
    std::vector<BatchRay> rays;
    for (int i = 0; i < 6000; ++i) {
        const double a = angle(random);
        const double l = i % 50 == 0 ? 0.0 : length(random); // a few zero steps reach the step cap
        rays.push_back({position(random), position(random) * 0.7, l * std::cos(a), l * std::sin(a), caps[i % 6]});
    }
    // Axis-aligned and whole-pixel rays, where truncation and the horizontal mirror's -0 matter.
    for (int i = 0; i < 400; ++i)
        rays.push_back({static_cast<double>(i * 2), 350.5, i % 2 ? 1.0 : -1.0, 0, caps[i % 2]});
    ExpectSameAsMarchRay(Strewn().cells(), rays, "random rays, strewn plane");
    ExpectSameAsMarchRay(Telescope().cells(), rays, "random rays, telescope");
}

TEST(BatchMarch, RaysOnScenesWithTheirOwnPrimaryAsMarchRayMarchesThem)
{
    std::mt19937 random(24);
    std::uniform_real_distribution<double> position(-3, 1003);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
    std::vector<BatchRay> rays = StudyRays();
    for (int i = 0; i < 3000; ++i) {
        const double a = angle(random);
        rays.push_back({position(random), position(random) * 0.7, std::cos(a), std::sin(a), i % 2 ? 50 : 90});
    }
    // A sphere centred on one of the strewn plane's concave pixels, where no normal exists.
    int cx = 0, cy = 0;
    // The search goes down each column in turn and relies on the strewn plane holding at least one
    // concave pixel; nothing else ends it.
    while (Strewn().cells()[cx][cy] != mcConcaveMirror)
        if (++cy == kPlaneHeight)
            cy = 0, ++cx;
    const ScenePrimary primaries[] = {
        ScenePrimary::Paraboloid(936, 350, 837.5),
        ScenePrimary::Sphere(-739.25, 349.75, 1675.5),
        ScenePrimary::Sphere(cx, cy, 300),
        ScenePrimary::Paraboloid(500.5, 120.25, 3.5),
    };
    for (const ScenePrimary& primary : primaries) {
        ExpectSameAsMarchRay(Telescope().cells(), rays, "own primary, telescope", primary);
        ExpectSameAsMarchRay(Strewn().cells(), rays, "own primary, strewn plane", primary);
    }
}

TEST(BatchMarch, OneRayAndNoRays)
{
    TestPlane plane;
    plane.Set(600, 300, mcAbsorber);
    const MaterialBytes bytes(plane.cells());
    for (BatchLanes lanes : LaneKinds()) {
        // Starting at 500.5 with steps of one pixel, the ray stands at 600.5 after 100 steps,
        // which truncates to the absorbing pixel 600.
        const BatchRay ray{500.5, 300.5, 1, 0, kSecondaryVertexCap};
        BatchOutcome out{};
        MarchBatch(bytes, kBuiltInPrimary, {&ray, 1}, {&out, 1}, nullptr, lanes);
        EXPECT_EQ(out.march.end, RayEnd::Absorbed) << Name(lanes);
        EXPECT_EQ(out.march.steps, 100) << Name(lanes);
        EXPECT_EQ(out.last, (PixelPoint{600, 300})) << Name(lanes);
        MarchBatch(bytes, kBuiltInPrimary, {}, {}, nullptr, lanes); // nothing to march, nothing touched
    }
}

TEST(ScatterFanTable, TheSameRaysAsTheFanLoopBitForBit)
{
    const ScatterFanTable table;
    std::mt19937 random(126);
    std::uniform_real_distribution<double> any(-2, 2);
    for (int i = 0; i < 200; ++i) {
        // Unit steps and steps lengthened or shortened by mirrors.
        const double qx = 500 + any(random), qy = 300 + any(random);
        // Every fourth step is exactly (1, 0); the others have components between -2 and 2, so
        // their lengths vary.
        const double dx = i % 4 == 0 ? 1.0 : any(random), dy = i % 4 == 0 ? 0.0 : any(random);
        std::vector<BatchRay> loop, tabled;
        // The cap of 0 only fills the field: these rays are compared, not marched.
        ForEachFanRay(qx, qy, dx, dy, [&](double x, double y, double fx, double fy) { loop.push_back({x, y, fx, fy, 0}); });
        table.ForEachRay(qx, qy, dx, dy, [&](double x, double y, double fx, double fy) { tabled.push_back({x, y, fx, fy, 0}); });
        // Equal sizes come first because the loop below indexes both lists by the same r, which
        // also holds the table to the fan loop's order.
        ASSERT_EQ(tabled.size(), loop.size());
        ASSERT_EQ(loop.size(), 126u);
        for (std::size_t r = 0; r < loop.size(); ++r)
            ASSERT_TRUE(Bits(tabled[r].x) == Bits(loop[r].x) && Bits(tabled[r].y) == Bits(loop[r].y) &&
                        Bits(tabled[r].dx) == Bits(loop[r].dx) && Bits(tabled[r].dy) == Bits(loop[r].dy))
                << "fan ray " << r << " of the step (" << dx << ", " << dy << ")";
    }
}
