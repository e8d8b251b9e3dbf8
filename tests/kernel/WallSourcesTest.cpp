// Where the study's stray light comes from: a small scene worked out by hand, the shares adding up
// to the scattered share, thread independence, and the study itself unchanged by asking.
#include "kernel/study/AngleRange.h"
#include "kernel/study/StrayLightStudy.h"
#include "kernel/study/WallSources.h"
#include "tests/support/TestPlane.h"
#include "kernel/trace/RayFate.h"
#include "kernel/trace/TracePress.h"

#include <gtest/gtest.h>

namespace {

const TestPlane& Telescope()
{
    static const TestPlane plane = TestPlane::Telescope();
    return plane;
}

// What the window's scatter press at row `row`, straight on, carries into `eyepiece` by its fan.
double FanLightIntoEyepiece(ScenePlane plane, int row, const PixelRect& eyepiece)
{
    TracedRays traced;
    TraceMain(plane, kBuiltInPrimary, SceneReflectance{}, 0, row, 1, 0, kMainPenColour, kMainPenWidth, true, traced);
    double light = 0;
    for (std::size_t i = 1; i < traced.size(); ++i)
        if (const TracedRay& ray = traced[i];
            FateOf(ray.march, {static_cast<std::int32_t>(ray.vertices.back().x), static_cast<std::int32_t>(ray.vertices.back().y)}, eyepiece)
                .kind == FateKind::Eyepiece)
            light += traced[i].weight;
    return light;
}

} // namespace

TEST(WallSources, SumsInOrderAndListsByRowThenColumn)
{
    WallSourceSum sum;
    sum.Add(5, 2, 0.25);
    sum.Add(1, 2, 0.5);
    sum.Add(7, 0, 0.125);
    sum.Add(5, 2, 0.25);
    sum.Add(3, 3, 0);      // nothing sent: not listed
    sum.Add(-1, 3, 1);     // off the picture
    sum.Add(3, kPlaneHeight, 1);
    sum.Enter(4);
    const WallSources result = sum.Result();
    EXPECT_EQ(result.pixels, (std::vector<WallSource>{{7, 0, 0.125}, {1, 2, 0.5}, {5, 2, 0.5}}));
    EXPECT_EQ(result.entered, 4);
    EXPECT_EQ(result.Share(result.pixels[2]), 0.125);
    EXPECT_EQ(result.Light(), 1.125);
    sum.Clear();
    EXPECT_TRUE(sum.Empty());
    sum.Add(5, 2, 0.25);
    EXPECT_EQ(sum.Result().pixels, (std::vector<WallSource>{{5, 2, 0.25}}));
}

TEST(WallSources, ASmallSceneWorkedOutByHand)
{
    // Free space but for a baffle, column 500 rows 350 .. 399, and the eyepiece, a wall at column
    // 300 rows 200 .. 260. Straight-on light on the rows 230 .. 357 from x = 0: rows 230 .. 260 end
    // on the eyepiece (direct, no fan), rows 261 .. 349 leave the picture on the right, and rows
    // 350 .. 357 end on the baffle's first column, whose fans, sent back leftwards, partly reach
    // the eyepiece. So exactly the eight pixels (500, 350 .. 357) send light, each what the
    // window's scatter press on its row carries there, and 128 rays' light entered.
    TestPlane plane;
    for (int y = 350; y <= 399; ++y)
        plane.Set(500, y, mcAbsorber);
    for (int y = 200; y <= 260; ++y)
        plane.Set(300, y, mcAbsorber);
    const PixelRect eyepiece{300, 200, 300, 260};
    const MaterialBytes bytes(plane.cells());
    const StudyScene scene{bytes, kBuiltInPrimary, eyepiece, Entrance{100, 230, 357}};
    const double straightOn[] = {0};
    WallSources sources;
    const std::vector<AngleCounts> counts = RunStudy(scene, straightOn, {.sources = &sources});
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].rays, 128);
    EXPECT_EQ(counts[0].directEyepiece, 31);
    EXPECT_EQ(counts[0].fanRays, 8 * 126);
    EXPECT_EQ(sources.entered, 128);
    ASSERT_EQ(sources.pixels.size(), 8u);
    double light = 0;
    for (int i = 0; i < 8; ++i) {
        const WallSource& pixel = sources.pixels[static_cast<std::size_t>(i)];
        SCOPED_TRACE(pixel.y);
        EXPECT_EQ(pixel.x, 500);
        EXPECT_EQ(pixel.y, 350 + i);
        EXPECT_GT(pixel.light, 0);
        EXPECT_NEAR(pixel.light, FanLightIntoEyepiece(plane.cells(), pixel.y, eyepiece), 1e-16);
        light += pixel.light;
    }
    EXPECT_NEAR(light, counts[0].fanEyepieceWeight, 1e-16);
}

TEST(WallSources, TheSharesAddUpToTheScatteredShareWhateverTheThreads)
{
    const MaterialBytes bytes(Telescope().cells());
    const StudyScene scene{bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    const std::vector<double> angles = ParseAngleRange("-15:15:2.5").angles;
    WallSources one;
    const std::vector<AngleCounts> counts = RunStudy(scene, angles, {.threads = 1, .sources = &one});
    double rays = 0, scattered = 0;
    for (const AngleCounts& row : counts) {
        rays += static_cast<double>(row.rays);
        scattered += row.fanEyepieceWeight;
    }
    EXPECT_EQ(one.entered, rays);
    ASSERT_GT(one.pixels.size(), 10u);
    double shares = 0;
    for (const WallSource& pixel : one.pixels)
        shares += one.Share(pixel);
    EXPECT_NEAR(shares, scattered / rays, 1e-12 * scattered / rays);
    for (int threads : {2, 3, 7}) {
        WallSources many;
        RunStudy(scene, angles, {.threads = threads, .sources = &many});
        EXPECT_EQ(many, one) << threads << " threads";
    }
}

TEST(WallSources, AskingLeavesTheStudyAsItWasAndACancelClearsThem)
{
    const MaterialBytes bytes(Telescope().cells());
    const StudyScene scene{bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    const std::vector<double> angles = ParseAngleRange("-6:6:3").angles;
    WallSources sources;
    EXPECT_EQ(RunStudy(scene, angles, {.sources = &sources}), RunStudy(scene, angles));
    EXPECT_FALSE(sources.pixels.empty());
    // Weighing is what the sources are made of, so asking for them weighs the fans anyway.
    WallSources unweighed;
    RunStudy(scene, angles, {.weigh = false, .sources = &unweighed});
    EXPECT_EQ(unweighed, sources);
    const std::atomic<bool> cancel{true};
    EXPECT_TRUE(RunStudy(scene, angles, {.cancel = &cancel, .sources = &sources}).empty());
    EXPECT_EQ(sources, WallSources{});
}
