// Where the study's stray light comes from: a small scene worked out by hand, the shares adding up
// to the scattered share, thread independence, and the study itself unchanged by asking.
#include "kernel/study/AngleRange.h"
#include "kernel/study/StrayLightStudy.h"
#include "kernel/study/WallSources.h"
#include "tests/support/TestPlane.h"
#include "kernel/trace/ExactScatter.h"
#include "kernel/trace/RayFate.h"
#include "kernel/trace/TracePress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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
    ExactScatter exact(MarchOnPlane(plane, kBuiltInPrimary), eyepiece);
    TraceMain(plane, kBuiltInPrimary, SceneReflectance{}, 0, row, 1, 0, RaySource::PressMain, true, traced, &exact);
    return traced.front().scattered.eyepiece;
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
    // window's scatter press on its row carries there, its view factor of the eyepiece, and 128
    // rays' light entered.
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
        // The view factor: from (499, y), facing left, the eyepiece's right face x = 301, rows
        // 200 .. 260 (y 200 to 261), 198 px away; Lambert's 5 % of it.
        const double t1 = std::atan((200 - pixel.y) / 198.0), t2 = std::atan((261 - pixel.y) / 198.0);
        const double viewed = 0.05 * (std::sin(t2) - std::sin(t1)) / 2;
        EXPECT_NEAR(pixel.light, viewed, 0.01 * viewed);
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

// The sources map holds no more than a few pieces' contributions at a time: one thread holds one
// piece at most, whatever the sweep's length (the same angles eight times over hold just as
// much), and many threads hold at most their pieces ahead, with the very same sums.
TEST(WallSources, TheirMemoryIsBoundedByTheSceneNotBySweep)
{
    const MaterialBytes bytes(Telescope().cells());
    const StudyScene scene{bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    const std::vector<double> once = ParseAngleRange("-15:15:2").angles;
    std::vector<double> eightTimes;
    for (int i = 0; i < 8; ++i)
        eightTimes.insert(eightTimes.end(), once.begin(), once.end());
    WallSources shortSources, longSources;
    SourcesMemory shortMemory, longMemory;
    RunStudy(scene, once, {.threads = 1, .sources = &shortSources, .sourcesMemory = &shortMemory});
    RunStudy(scene, eightTimes, {.threads = 1, .sources = &longSources, .sourcesMemory = &longMemory});
    ASSERT_GT(shortMemory.peakWaitingEntries, 0u);
    EXPECT_EQ(shortMemory.peakWaitingPieces, 1u);
    EXPECT_EQ(longMemory.peakWaitingPieces, 1u);
    EXPECT_EQ(longMemory.peakWaitingEntries, shortMemory.peakWaitingEntries);
    EXPECT_EQ(longMemory.pixels, shortMemory.pixels);
    EXPECT_EQ(longSources.pixels.size(), shortSources.pixels.size());
    EXPECT_EQ(longSources.entered, 8 * shortSources.entered);

    for (int threads : {2, 5}) {
        WallSources many;
        SourcesMemory memory;
        RunStudy(scene, eightTimes, {.threads = threads, .sources = &many, .sourcesMemory = &memory});
        EXPECT_EQ(many, longSources) << threads << " threads";
        EXPECT_GE(memory.peakWaitingPieces, 1u);
        EXPECT_LE(memory.peakWaitingPieces, static_cast<std::size_t>(threads * kSourcesPiecesAheadPerThread));
        EXPECT_LE(memory.peakWaitingEntries, memory.peakWaitingPieces * shortMemory.peakWaitingEntries);
    }
}

// Cancelled halfway, with threads waiting for the summing to catch up: the study still ends, with
// nothing, and the sources are cleared.
TEST(WallSources, ACancelHalfwayEndsEveryThreadAndClearsThem)
{
    const MaterialBytes bytes(Telescope().cells());
    const StudyScene scene{bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    const std::vector<double> angles = ParseAngleRange("-15:15:0.5").angles;
    for (int after : {1, 20, 400}) {
        std::atomic<bool> cancel{false};
        std::atomic<int> calls{0};
        WallSources sources;
        sources.entered = 1;
        const auto rows = RunStudy(scene, angles,
                                   {.threads = 4, .cancel = &cancel, .progress = [&](double) {
                                        if (++calls == after)
                                            cancel = true;
                                    },
                                    .sources = &sources});
        EXPECT_TRUE(rows.empty()) << after;
        EXPECT_EQ(sources, WallSources{}) << after;
    }
}

TEST(WallSources, AcceptedLightIsSummedBesideTheLight)
{
    WallSourceSum sum;
    sum.Add(5, 2, 0.5, 0.25);
    sum.Add(1, 2, 0.5);
    sum.Add(5, 2, 0.25, 0.125);
    sum.Enter(4);
    const WallSources result = sum.Result();
    EXPECT_EQ(result.pixels, (std::vector<WallSource>{{1, 2, 0.5, 0}, {5, 2, 0.75, 0.375}}));
    EXPECT_EQ(result.AcceptedShare(result.pixels[1]), 0.09375);
    EXPECT_EQ(result.Accepted(), 0.375);
    sum.Clear();
    sum.Add(5, 2, 0.5);
    EXPECT_EQ(sum.Result().pixels, (std::vector<WallSource>{{5, 2, 0.5, 0}})) << "a clear forgets the accepted light too";
}

// With a cone, each pixel's accepted light is at most its light, some is left out, and the accepted
// shares add up to the accepted scattered share, with one bounce or two, whatever the threads.
// Without one every direction counts: each pixel's accepted light is all of it.
TEST(WallSources, TheAcceptedSharesAddUpToTheAcceptedScatteredShare)
{
    const MaterialBytes bytes(Telescope().cells());
    const std::vector<double> angles = ParseAngleRange("-15:15:7.5").angles;
    struct Case {
        double acceptance;
        int bounces;
    };
    const Case cases[] = {{10 * std::numbers::pi / 180, 1}, {10 * std::numbers::pi / 180, 2}, {std::numbers::pi / 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.acceptance << " rad, " << c.bounces << " bounces");
        const StudyScene scene{bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance, {}, c.acceptance};
        WallSources one;
        const std::vector<AngleCounts> counts = RunStudy(scene, angles, {.threads = 1, .sources = &one, .bounces = c.bounces});
        double rays = 0, accepted = 0;
        for (const AngleCounts& row : counts) {
            rays += static_cast<double>(row.rays);
            accepted += row.acceptedWeight;
        }
        ASSERT_GT(one.pixels.size(), 10u);
        ASSERT_GT(accepted, 0);
        double shares = 0;
        bool leftOut = false;
        for (const WallSource& pixel : one.pixels) {
            EXPECT_GE(pixel.accepted, 0);
            EXPECT_LE(pixel.accepted, pixel.light);
            leftOut = leftOut || pixel.accepted < pixel.light;
            if (c.acceptance == std::numbers::pi / 2)
                EXPECT_EQ(pixel.accepted, pixel.light) << pixel.x << "," << pixel.y;
            shares += one.AcceptedShare(pixel);
        }
        EXPECT_NEAR(shares, accepted / rays, 1e-12 * accepted / rays);
        EXPECT_EQ(leftOut, c.acceptance < std::numbers::pi / 2);
        WallSources many;
        RunStudy(scene, angles, {.threads = 3, .sources = &many, .bounces = c.bounces});
        EXPECT_EQ(many, one);
    }
}
