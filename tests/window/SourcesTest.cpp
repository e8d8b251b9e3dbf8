// Where stray light comes from in the document: the drawing's fans credited to the wall pixels that
// scattered them, the same as the study's, the stretches of touching pixels, and the CSV read back.
#include "document/counts/EyepieceShare.h"
#include "document/density/Viridis.h"
#include "document/sources/DrawingSources.h"
#include "document/sources/SourcesScale.h"
#include "document/sources/WallStretches.h"
#include "kernel/study/SourcesCsv.h"
#include "kernel/study/StrayLightStudy.h"
#include "tests/support/BenchFixture.h"
#include "tests/support/TestPlane.h"
#include "kernel/trace/TracePress.h"
#include "window/workbench/Workbench.h"

#include <gtest/gtest.h>

#include <charconv>
#include <numbers>
#include <sstream>

namespace {

// A baffle, column 500 rows 350 .. 399, and the eyepiece, a wall at column 300 rows 200 .. 260,
// in free space: a straight-on ray on a row from 350 to 357 ends on the baffle, whose fan partly
// reaches the eyepiece.
struct BaffleScene {
    TestPlane plane;
    PixelRect eyepiece{300, 200, 300, 260};
    BaffleScene()
    {
        for (int y = 350; y <= 399; ++y)
            plane.Set(500, y, mcAbsorber);
        for (int y = 200; y <= 260; ++y)
            plane.Set(300, y, mcAbsorber);
    }
    // A start press at (0, row) and an end press at (999, row) of `kind`: the end press's rays.
    TracedPress Straight(int row, RayKind kind) const
    {
        const TracedPress start = TracePress(plane.cells(), kBuiltInPrimary, {}, {0, row, MouseRole::Start, kind}, {});
        const EyepieceView view{eyepiece};
        return TracePress(plane.cells(), kBuiltInPrimary, {}, {999, row, MouseRole::End, kind}, start.startAfter, &view);
    }
};

} // namespace

TEST(DrawingSources, EachFanIsCreditedToTheWallPixelThatScatteredItAndBeamsToNone)
{
    const BaffleScene scene;
    // A scatter press onto the baffle at row 355, a parallel press onto it at row 356 (its beam
    // follows an absorbed main ray but is no fan), and a scatter press at row 357: one step holding
    // all three, as a scene step's re-trace or a step of main ray, fan, main ray, fan does.
    const TracedPress first = scene.Straight(355, RayKind::Scatter);
    const TracedPress beam = scene.Straight(356, RayKind::Parallel);
    const TracedPress third = scene.Straight(357, RayKind::Scatter);
    ASSERT_EQ(first.rays.size(), 127u);
    ASSERT_EQ(beam.rays.size(), 11u);
    TracedRays all = first.rays;
    all.insert(all.end(), beam.rays.begin(), beam.rays.end());
    all.insert(all.end(), third.rays.begin(), third.rays.end());
    WallSourceSum sum;
    AddDrawingSources(all, scene.eyepiece, sum);
    const WallSources sources = sum.Result();
    const EyepieceShare a = ShareOf(RayKind::Scatter, first.rays, scene.eyepiece);
    const EyepieceShare c = ShareOf(RayKind::Scatter, third.rays, scene.eyepiece);
    ASSERT_GT(a.scattered, 0);
    // The main rays end on the baffle, so what the press's cone accepts is all scattered light.
    ASSERT_EQ(a.direct, 0);
    ASSERT_EQ(c.direct, 0);
    EXPECT_EQ(sources.pixels, (std::vector<WallSource>{{500, 355, a.scattered, a.accepted}, {500, 357, c.scattered, c.accepted}}));
    EXPECT_EQ(sources.entered, 1 + 11 + 1) << "the main rays' and the beam's light";
}

TEST(DrawingSources, TheDrawingCreditsAPixelWhatTheStudyCreditsIt)
{
    const BaffleScene scene;
    const MaterialBytes bytes(scene.plane.cells());
    const double straightOn[] = {0};
    WallSources studied;
    RunStudy({bytes, kBuiltInPrimary, scene.eyepiece, Entrance{100, 350, 357}}, straightOn, {.sources = &studied});
    WallSourceSum sum;
    for (int row = 350; row <= 357; ++row)
        AddDrawingSources(scene.Straight(row, RayKind::Scatter).rays, scene.eyepiece, sum);
    // Straight on, a row's sub-rows all end on its pixel of the baffle from the same side, so the
    // study credits it the press's light, summed in parts (to rounding).
    const WallSources drawn = sum.Result();
    ASSERT_EQ(studied.pixels.size(), 8u);
    ASSERT_EQ(drawn.pixels.size(), studied.pixels.size());
    EXPECT_EQ(drawn.entered, studied.entered);
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i) {
        const WallSource &d = drawn.pixels[i], &s = studied.pixels[i];
        EXPECT_EQ(d.x, s.x);
        EXPECT_EQ(d.y, s.y);
        EXPECT_NEAR(d.light, s.light, 1e-15 * d.light);
        EXPECT_NEAR(d.accepted, s.accepted, 1e-15 * d.accepted);
    }
}

namespace {

class SessionSourcesTest : public BenchTest {
protected:
    WallSources Followed() { return sources.Follow(bench->History().Steps(), bench->History().Done(), bench->Doc().Eyepiece()).Result(); }
    // Counted afresh from the rays the layer shows.
    WallSources Fresh() const
    {
        WallSourceSum sum;
        AddDrawingSources(bench->History().VisibleRays(), bench->Doc().Eyepiece(), sum);
        return sum.Result();
    }
    SessionSources sources;
};

} // namespace

TEST_F(SessionSourcesTest, FollowsPressesUndoAndEraseAndAddsUpToTheScatteredShare)
{
    Form1->RadioButton2->SetChecked(true);
    Click(200, 300, Form1->RadioButton4);
    Click(450, 500, Form1->RadioButton5);
    Click(450, 200, Form1->RadioButton5);
    Form1->RadioButton3->SetChecked(true);
    Click(600, 260, Form1->RadioButton5);
    const WallSources three = Followed();
    EXPECT_EQ(three, Fresh());
    // Each press's scattered light over all the presses' light.
    double scattered = 0, light = 0;
    for (std::size_t i = 0; i < bench->History().Done(); ++i) {
        const Step& step = bench->History().Steps()[i];
        const EyepieceShare share = ShareOf(step.press.kind, bench->History().Steps().Rays(i), bench->Doc().Eyepiece());
        scattered += share.scattered;
        light += share.light;
    }
    ASSERT_GT(scattered, 0);
    EXPECT_EQ(three.entered, light);
    double shares = 0;
    for (const WallSource& pixel : three.pixels)
        shares += three.Share(pixel);
    EXPECT_NEAR(shares, scattered / light, 1e-15);

    bench->Undo();
    const WallSources two = Followed();
    EXPECT_EQ(two, Fresh());
    EXPECT_LT(two.entered, three.entered);
    bench->Erase();
    EXPECT_EQ(Followed(), WallSources{});
    bench->Undo();
    EXPECT_EQ(Followed(), two);
    bench->Redo();
    Form1->RadioButton2->SetChecked(true);
    Click(450, 500, Form1->RadioButton5);
    EXPECT_EQ(Followed(), Fresh()) << "a press after an erase counts alone";
}

TEST(WallStretches, TouchingPixelsRunTogetherAndTheStrongestComeFirst)
{
    struct Case {
        const char* what;
        std::vector<WallSource> pixels;
        std::vector<std::pair<PixelRect, double>> expected; // box and light, strongest first
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"a row", {{10, 5, 1}, {11, 5, 2}, {12, 5, 3}}, {{{10, 5, 12, 5}, 6}}},
        {"a gap of one pixel parts a row", {{10, 5, 1}, {12, 5, 2}}, {{{12, 5, 12, 5}, 2}, {{10, 5, 10, 5}, 1}}},
        {"corners touch: a staircase", {{10, 5, 1}, {11, 6, 1}, {12, 7, 1}}, {{{10, 5, 12, 7}, 3}}},
        {"a column and a row that meet", {{20, 1, 1}, {20, 2, 1}, {21, 3, 1}, {22, 3, 1}}, {{{20, 1, 22, 3}, 4}}},
        {"equal stretches by their first pixel", {{50, 1, 1}, {5, 9, 1}}, {{{50, 1, 50, 1}, 1}, {{5, 9, 5, 9}, 1}}},
        {"a U joined below", {{0, 0, 1}, {2, 0, 1}, {0, 1, 1}, {2, 1, 1}, {1, 2, 1}}, {{{0, 0, 2, 2}, 5}}},
        {"across the picture's edge no wrap", {{999, 10, 1}, {0, 11, 1}}, {{{999, 10, 999, 10}, 1}, {{0, 11, 0, 11}, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WallSourceSum sum;
        for (const WallSource& p : c.pixels)
            sum.Add(p.x, p.y, p.light);
        sum.Enter(100);
        const std::vector<WallStretch> stretches = StrongestStretches(sum.Result());
        ASSERT_EQ(stretches.size(), c.expected.size());
        for (std::size_t i = 0; i < stretches.size(); ++i) {
            EXPECT_EQ(stretches[i].box, c.expected[i].first) << i;
            EXPECT_EQ(stretches[i].light, c.expected[i].second) << i;
            EXPECT_EQ(stretches[i].share, c.expected[i].second / 100) << i;
        }
    }
    // The light-weighted centre, and only the ten strongest of many.
    WallSourceSum sum;
    sum.Add(10, 5, 1);
    sum.Add(11, 5, 3);
    for (int i = 0; i < 20; ++i)
        sum.Add(100 + 3 * i, 600, 0.1 + 0.01 * i);
    sum.Enter(1);
    const std::vector<WallStretch> ten = StrongestStretches(sum.Result());
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten[0].centreX, 10.75);
    EXPECT_EQ(ten[0].centreY, 5);
    EXPECT_EQ(ten[1].box, (PixelRect{157, 600, 157, 600}));
    EXPECT_EQ(ten[9].box, (PixelRect{133, 600, 133, 600})) << "the pair, then the nine strongest of the row";
}

TEST(SourcesCsv, ReadsBackToTheSamePixelsAndShares)
{
    const BaffleScene scene;
    const MaterialBytes bytes(scene.plane.cells());
    WallSources sources;
    const double angles[] = {-2, 0, 1.5};
    RunStudy({bytes, kBuiltInPrimary, scene.eyepiece, Entrance{100, 300, 399}}, angles, {.sources = &sources});
    ASSERT_GT(sources.pixels.size(), 20u);
    std::istringstream csv(SourcesCsv(sources));
    std::string line;
    ASSERT_TRUE(std::getline(csv, line));
    EXPECT_EQ(line, "x,y,share");
    std::size_t i = 0;
    while (std::getline(csv, line)) {
        ASSERT_LT(i, sources.pixels.size());
        int x = 0, y = 0;
        double share = 0;
        const char* p = line.data();
        const char* end = line.data() + line.size();
        auto r = std::from_chars(p, end, x);
        ASSERT_EQ(*r.ptr, ',');
        r = std::from_chars(r.ptr + 1, end, y);
        ASSERT_EQ(*r.ptr, ',');
        r = std::from_chars(r.ptr + 1, end, share);
        ASSERT_EQ(r.ptr, end) << line;
        EXPECT_EQ(x, sources.pixels[i].x);
        EXPECT_EQ(y, sources.pixels[i].y);
        EXPECT_EQ(share, sources.Share(sources.pixels[i])) << line;
        ++i;
    }
    EXPECT_EQ(i, sources.pixels.size());
}

// With a cone the last column is each pixel's accepted share, read back exactly; the others as before.
TEST(SourcesCsv, WithAConeTheLastColumnIsTheAcceptedShare)
{
    const TestPlane telescope = TestPlane::Telescope();
    const MaterialBytes bytes(telescope.cells());
    WallSources sources;
    const double angles[] = {-5, 0, 5};
    RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance, {}, 10 * std::numbers::pi / 180}, angles, {.sources = &sources});
    ASSERT_GT(sources.pixels.size(), 10u);
    std::istringstream csv(SourcesCsv(sources, true));
    std::istringstream plain(SourcesCsv(sources));
    std::string line, plainLine;
    ASSERT_TRUE(std::getline(csv, line));
    EXPECT_EQ(line, "x,y,share,accepted_share");
    ASSERT_TRUE(std::getline(plain, plainLine));
    std::size_t i = 0;
    bool leftOut = false;
    while (std::getline(csv, line)) {
        ASSERT_LT(i, sources.pixels.size());
        ASSERT_TRUE(std::getline(plain, plainLine));
        const std::size_t comma = line.rfind(',');
        EXPECT_EQ(line.substr(0, comma), plainLine) << "the pixel and its share as without the cone";
        double accepted = -1;
        const auto r = std::from_chars(line.data() + comma + 1, line.data() + line.size(), accepted);
        ASSERT_EQ(r.ptr, line.data() + line.size()) << line;
        EXPECT_EQ(accepted, sources.AcceptedShare(sources.pixels[i])) << line;
        EXPECT_LE(accepted, sources.Share(sources.pixels[i])) << line;
        leftOut = leftOut || accepted < sources.Share(sources.pixels[i]);
        ++i;
    }
    EXPECT_EQ(i, sources.pixels.size());
    EXPECT_TRUE(leftOut) << "a 10° cone leaves some light out";
}

TEST(SourcesScale, TheTopIsThePowerOfTenAtOrAboveTheStrongestShareAndTheColoursSpanFourBelow)
{
    const std::pair<double, double> cases[] = {
        // the strongest pixel's share, the scale's top
        {0.003, 0.01}, {0.01, 0.01}, {0.0100001, 0.1}, {1e-4, 1e-4}, {2.5e-7, 1e-6}, {0.7, 1},
    };
    for (const auto& [share, top] : cases) {
        SCOPED_TRACE(share);
        WallSourceSum sum;
        sum.Add(3, 4, share / 2);
        sum.Add(9, 4, share);
        sum.Enter(1);
        const SourcesScale scale = ScaleOf(sum.Result());
        EXPECT_NEAR(scale.top, top, top * 1e-12);
        EXPECT_EQ(scale.ColourOf(scale.top), Viridis(1));
        EXPECT_EQ(scale.ColourOf(scale.Bottom()), Viridis(0));
        EXPECT_EQ(scale.ColourOf(scale.Bottom() / 100), Viridis(0)) << "below the scale, the darkest";
        EXPECT_EQ(scale.ColourOf(scale.top / 100), Viridis(0.5));
    }
    EXPECT_EQ(ScaleOf(WallSources{}).top, 1e-4) << "nothing to show";
}
