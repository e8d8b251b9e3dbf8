// The stray-light study: a sweep on a fixture plane counted by hand, the built-in tube against a
// count made with MarchRay, thread-count invariance, the CSV read back, and the angle ranges.
#include "kernel/study/AngleRange.h"
#include "kernel/study/RowShare.h"
#include "kernel/study/StrayLightStudy.h"
#include "kernel/study/StudyCsv.h"
#include "tests/support/TestPlane.h"
#include "kernel/trace/MaterialBytes.h"
#include "kernel/trace/RayFate.h"
#include "kernel/trace/RayMarch.h"
#include "kernel/trace/ScatterFan.h"
#include "kernel/trace/TracePress.h"

#include "kernel/trace/ExactScatter.h"

#include <gtest/gtest.h>

#include <numbers>
#include <span>

#include <charconv>
#include <cmath>
#include <numbers>
#include <sstream>
#include <system_error>

void PrintTo(const AngleCounts& c, std::ostream* out)
{
    *out << "{" << c.angleDeg << ": " << c.rays << " rays, " << c.directEyepiece << " direct, " << c.fanRays
         << " fan rays, " << c.fanEyepiece << " fan to eyepiece}";
}

namespace {

const TestPlane& Telescope()
{
    static const TestPlane plane = TestPlane::Telescope();
    return plane;
}

} // namespace

TEST(StrayLightStudy, SmallSweepOnAFixturePlaneCountedByHand)
{
    // Free space but for a wall down the whole of column 500; its upper part, rows 0 .. 299, is
    // the eyepiece. One entrance row, y = 300 at x = 100.
    TestPlane plane;
    for (int y = 0; y < kPlaneHeight; ++y)
        plane.Set(500, y, mcAbsorber);
    const MaterialBytes bytes(plane.cells());
    const StudyScene scene{bytes, kBuiltInPrimary, PixelRect{500, 0, 500, 299}, Entrance{100, 300, 300}};
    const double angles[] = {-90, -60, -30, 0};
    const std::vector<AngleCounts> expected = {
        // tan(-90°) is about -1.6e16: the ray starts on the bottom edge at x = 100 - 400 / 1.6e16,
        // runs up (cos is 6e-17) beside the wall and leaves through the top.
        {-90, 1, 0, 0, 0, 0},
        // From (0, 473.2) up at 60°: out through the top near x = 273, long before the wall.
        {-60, 1, 0, 0, 0, 0},
        // From (0, 357.7) up at 30°: onto the wall near row 69, inside the eyepiece, which takes
        // light from every direction.
        {-30, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0},
        // From (0, 300) straight on: absorbed at (500, 300), below the eyepiece, so the fan goes out
        // from (499, 300). Of its 126 rays the 63 turned by less than 90° or more than 270° reach
        // the wall (the steepest after 80 steps, 80 rows away): the 31 turned downwards (0.025 ..
        // 1.525 rad) land on rows 300 .. 321, the 32 turned upwards (4.725 .. 6.275 rad) on rows
        // 220 .. 299, the eyepiece. The other 63 leave the picture. Those reaching the wall went
        // into it, against its normal (-1, 0), so they carry nothing: the 5 % all leave the picture,
        // and over every direction of the half-plane it faces nothing reaches the eyepiece either.
        {0, 1, 0, 126, 32, 0},
    };
    for (int threads : {1, 2})
        EXPECT_EQ(RunStudy(scene, angles, {.threads = threads}), expected) << threads << " threads";
}

TEST(StrayLightStudy, BuiltInTubeStraightOnAsMarchRayAndTheFatesCountIt)
{
    // The same rays marched one by one by MarchRay, as the window's tracers march them.
    AngleCounts independent{0, 0, 0, 0, 0, 0};
    double weight = 0; // what the fans carry into the eyepiece, as a scatter press's main ray carries it
    ExactScatter exact(MarchOnPlane(Telescope().cells(), kBuiltInPrimary), kBuiltInEyepiece);
    for (int row = kBuiltInEntrance.top; row <= kBuiltInEntrance.bottom; ++row) {
        RayPath path;
        const MarchResult main = MarchRay(Telescope().cells(), kBuiltInPrimary, 0, row, 1, 0, kMainVertexCap, path);
        ++independent.rays;
        const RayFate fate = FateOf(main, LastVertex(main, path), kBuiltInEyepiece);
        if (fate.kind == FateKind::Eyepiece)
            ++independent.directEyepiece, ++independent.directAccepted;
        if (fate.kind != FateKind::Absorbed)
            continue;
        ForEachFanRay(main.x, main.y, main.dx, main.dy, [&](double x, double y, double fx, double fy) {
            RayPath fanPath;
            const MarchResult fan = MarchRay(Telescope().cells(), kBuiltInPrimary, x, y, fx, fy, kSecondaryVertexCap, fanPath);
            ++independent.fanRays;
            if (FateOf(fan, LastVertex(fan, fanPath), kBuiltInEyepiece).kind == FateKind::Eyepiece)
                ++independent.fanEyepiece;
        });
    }
    // The scattered light: each row's sub-rows traced as the window traces a main ray, each with
    // its part of the row's light, whether or not the row's own ray scattered.
    for (int row = kBuiltInEntrance.top; row <= kBuiltInEntrance.bottom; ++row)
        for (int k = 0; k < kSubRows; ++k) {
            TracedRays traced;
            TraceMain(Telescope().cells(), kBuiltInPrimary, SceneReflectance{}, 0, row + SubRowOffset(k), 1, 0, RaySource::PressMain,
                      true, traced, &exact);
            weight += traced[0].scattered.eyepiece / kSubRows;
        }
    const MaterialBytes bytes(Telescope().cells());
    const double straightOn[] = {0};
    std::vector<AngleCounts> studied = RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance}, straightOn);
    ASSERT_EQ(studied.size(), 1u);
    EXPECT_GT(weight, 0);
    EXPECT_NEAR(studied[0].fanEyepieceWeight, weight, 1e-15) << "the window's shares, added in another order";
    EXPECT_EQ(studied[0].acceptedWeight, studied[0].fanEyepieceWeight); // no cone: all of it accepted
    studied[0].fanEyepieceWeight = 0;
    studied[0].acceptedWeight = 0;
    EXPECT_EQ(studied, std::vector{independent});
    // By the tube's layout: the rows 260 .. 320 and 396 .. 458 go by the primary and the diagonal
    // up the drawtube onto its cover; the others end on the closed end, the mirror's rim or the
    // diagonal's back.
    EXPECT_EQ(independent.rays, 239);
    EXPECT_EQ(independent.directEyepiece, 61 + 63);
    EXPECT_EQ(independent.fanRays, 126 * (239 - 124));
    EXPECT_GT(independent.fanEyepiece, 0);
}

TEST(StrayLightStudy, SameCountsWithOneThreadAndWithMany)
{
    const MaterialBytes bytes(Telescope().cells());
    const StudyScene scene{bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    const std::vector<double> angles = ParseAngleRange("-15:15:2.5").angles;
    ASSERT_EQ(angles.size(), 13u);
    const std::vector<AngleCounts> one = RunStudy(scene, angles, {.threads = 1});
    for (int threads : {2, 3, 7})
        EXPECT_EQ(StudyCsv(RunStudy(scene, angles, {.threads = threads})), StudyCsv(one)) << threads << " threads";
    // Scattered light reaches the eyepiece at some angles, so the pieces had something to add up.
    long long scattered = 0;
    for (const AngleCounts& row : one)
        scattered += row.fanEyepiece;
    EXPECT_GT(scattered, 0);
}

TEST(StrayLightStudy, ThreadsThatCannotStartLeaveTheSweepToTheOthersAndManyAreCutDown)
{
    const MaterialBytes bytes(Telescope().cells());
    const StudyScene scene{bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    const std::vector<double> angles = ParseAngleRange("-15:15:2.5").angles;
    const std::vector<AngleCounts> one = RunStudy(scene, angles, {.threads = 1});
    struct Case {
        int threads;
        int refusedStart; // the start that throws as std::jthread does when no thread is left; 0: none
        int starts;       // starts asked for
    };
    const Case cases[] = {
        {8, 1, 1},                       // no helper at all: the calling thread does everything
        {8, 3, 3},                       // two helpers run, no further start is tried
        {40000, 0, kMaxStudyThreads - 1}, // the calling thread is the last of kMaxStudyThreads
    };
    for (const Case& c : cases) {
        int starts = 0;
        StudyOptions options{.threads = c.threads};
        options.startThread = [&](std::function<void()> work) {
            if (++starts == c.refusedStart)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::jthread(std::move(work));
        };
        EXPECT_EQ(RunStudy(scene, angles, options), one) << c.threads << " threads, start " << c.refusedStart << " refused";
        EXPECT_EQ(starts, c.starts) << c.threads << " threads, start " << c.refusedStart << " refused";
    }
}

TEST(StrayLightStudy, SteepLightStartsOnTheTopOrBottomEdge)
{
    const Entrance e = kBuiltInEntrance;
    // Light that meets the picture's left edge inside it starts there, as it always did: at 45°
    // row 300 starts at (0, 300 - 198 tan 45°) = (0, 102).
    const auto at45 = StudyMainRay(e, 300, 45);
    ASSERT_TRUE(at45);
    EXPECT_EQ(at45->x, 0);
    EXPECT_EQ(at45->y, 300 - 198 * std::tan(45 * std::numbers::pi / 180));
    // A start between -1 and 0 lies on row 0, inside: tan 45° is 0.99999999999999989 here.
    const auto justInside = StudyMainRay({1, 0, 0}, 0, 45);
    ASSERT_TRUE(justInside);
    EXPECT_EQ(justInside->x, 0);
    // At 70° (tan 2.7475) row 300 would start at y = 300 - 544 on the left edge: it starts where
    // its line meets the top edge, x = 198 - 300 / 2.7475 = 88.81; at -70° where it meets the
    // bottom edge, x = 198 - 400 / 2.7475 = 52.41.
    const auto down70 = StudyMainRay(e, 300, 70);
    ASSERT_TRUE(down70);
    EXPECT_NEAR(down70->x, 88.81, 0.01);
    EXPECT_EQ(down70->y, 0);
    const auto up70 = StudyMainRay(e, 300, -70);
    ASSERT_TRUE(up70);
    EXPECT_NEAR(up70->x, 52.41, 0.01);
    EXPECT_EQ(up70->y, kPlaneHeight);
    EXPECT_EQ(up70->dy, std::sin(-70 * std::numbers::pi / 180));
    // A row above the picture meets the top edge only right of the entrance: no start.
    EXPECT_FALSE(StudyMainRay({2, -5, -5}, -5, 45));
    EXPECT_FALSE(StudyMainRay({2, 705, 705}, 705, -45));
}

// Steep light on the built-in tube: one main ray per entrance row, each crossing the entrance's
// column on its own row. With the entrance's column made a wall, every ray is absorbed there
// within a row of its own (a step passing the column has gone less than a row further; one that
// lands on the column's edge may round to the row before), so nothing of the picture upstream
// stops it, and the study counts every row.
TEST(StrayLightStudy, SteepLightFillsTheWholeEntrance)
{
    const Entrance e = kBuiltInEntrance;
    TestPlane walled = TestPlane::Telescope();
    for (int row = e.top; row <= e.bottom; ++row)
        walled.Set(e.x, row, mcAbsorber);
    const MaterialBytes bytes(Telescope().cells());
    const StudyScene scene{bytes, kBuiltInPrimary, kBuiltInEyepiece, e};
    std::vector<double> angles;
    for (const double a : {40.0, 50.0, 60.0, 68.0, 70.0, 75.0, 80.0, 85.0, 88.0, 89.0, 89.9})
        angles.insert(angles.end(), {a, -a});
    const std::vector<AngleCounts> counts = RunStudy(scene, angles);
    ASSERT_EQ(counts.size(), angles.size());
    for (std::size_t a = 0; a < angles.size(); ++a) {
        SCOPED_TRACE(testing::Message() << "angle " << angles[a]);
        EXPECT_EQ(counts[a].rays, e.bottom - e.top + 1);
        int onItsRow = 0;
        for (int row = e.top; row <= e.bottom; ++row) {
            const auto ray = StudyMainRay(e, row, angles[a]);
            ASSERT_TRUE(ray) << "row " << row;
            RayPath path;
            const MarchResult m = MarchRay(walled.cells(), kBuiltInPrimary, ray->x, ray->y, ray->dx, ray->dy, kMainVertexCap, path);
            const PixelPoint last = m.Drawn() ? LastVertex(m, path) : PixelPoint{-1, -1};
            onItsRow += m.end == RayEnd::Absorbed && m.segments == 1 && last.x == e.x && std::abs(last.y - row) <= 1;
        }
        EXPECT_EQ(onItsRow, e.bottom - e.top + 1);
    }
}

TEST(StrayLightStudy, CancelledBeforeItStartsGivesNothingAndProgressEndsAtOne)
{
    const MaterialBytes bytes(Telescope().cells());
    const StudyScene scene{bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    const double angles[] = {0, 1};
    const std::atomic<bool> cancel{true};
    EXPECT_TRUE(RunStudy(scene, angles, {.threads = 2, .cancel = &cancel}).empty());
    double last = 0;
    int calls = 0;
    const auto rows = RunStudy(scene, angles, {.threads = 1, .progress = [&](double share) {
                                                   EXPECT_GT(share, last);
                                                   last = share;
                                                   ++calls;
                                               }});
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(last, 1.0);
    EXPECT_EQ(calls, 2 * 15); // 239 rows in pieces of 16, for each angle
}

TEST(StudyCsv, ReadsBackToTheSameAnglesAndCounts)
{
    const std::vector<AngleCounts> rows = {
        {-15, 239, 0, 30114, 7, 0.0035, 0, 0, 0, 0, 0.0021},
        {-0.30000000000000004, 239, 124, 14490, 96, 0.1 / 3, 0, 0, 0, 100, 0.1 / 7},
        {0.1, 1, 0, 0, 0, 0},
        {1e-7, 0, 0, 0, 0, 0},
        {12.5, 239, 3, 29736, 1234567890123, 61.75, 0, 0, 0, 2, 61.5},
        {-90, 0, 0, 0, 0, 0},
    };
    std::istringstream csv(StudyCsv(rows));
    std::string line;
    ASSERT_TRUE(std::getline(csv, line));
    EXPECT_EQ(line, "angle_deg,rays,direct_eyepiece,fan_rays,fan_eyepiece,direct_share,scattered_share,accepted_direct_share,"
                    "accepted_scattered_share");
    std::vector<AngleCounts> read;
    while (std::getline(csv, line)) {
        AngleCounts row{};
        const char* at = line.data();
        const char* end = line.data() + line.size();
        auto r = std::from_chars(at, end, row.angleDeg);
        ASSERT_EQ(r.ec, std::errc()) << line;
        for (long long* count : {&row.rays, &row.directEyepiece, &row.fanRays, &row.fanEyepiece}) {
            ASSERT_TRUE(r.ptr < end && *r.ptr == ',') << line;
            r = std::from_chars(r.ptr + 1, end, *count);
            ASSERT_EQ(r.ec, std::errc()) << line;
        }
        // The shares, of one unit of light per main ray, read back as the very quotients.
        ASSERT_LT(read.size(), rows.size());
        const AngleCounts& sent = rows[read.size()];
        const double rays = static_cast<double>(sent.rays);
        for (double expected : {sent.rays ? static_cast<double>(sent.directEyepiece) / rays : 0.0,
                                sent.rays ? sent.fanEyepieceWeight / rays : 0.0,
                                sent.rays ? static_cast<double>(sent.directAccepted) / rays : 0.0,
                                sent.rays ? sent.acceptedWeight / rays : 0.0}) {
            ASSERT_TRUE(r.ptr < end && *r.ptr == ',') << line;
            double share = -1;
            r = std::from_chars(r.ptr + 1, end, share);
            ASSERT_EQ(r.ec, std::errc()) << line;
            EXPECT_EQ(share, expected) << line;
        }
        EXPECT_EQ(r.ptr, end) << line;
        // Not in the file themselves, but their shares are.
        row.fanEyepieceWeight = sent.fanEyepieceWeight;
        row.directAccepted = sent.directAccepted;
        row.acceptedWeight = sent.acceptedWeight;
        read.push_back(row);
    }
    EXPECT_EQ(read, rows);
    EXPECT_NE(StudyCsv(rows).find("\n0.1,"), std::string::npos) << "the shortest decimal, not 0.10000000000000001";
}

TEST(AngleRange, SweepsAsTyped)
{
    struct Case {
        const char* text;
        std::vector<double> angles;
    };
    const Case cases[] = {
        {"0:0.3:0.1", {0, 0.1, 0.2, 0.3}},
        {"-1:1:0.5", {-1, -0.5, 0, 0.5, 1}},
        {"0:1:0.3", {0, 0.3, 0.6, 0.9}},
        {"5:5:1", {5}},
        {"+2:3:1", {2, 3}},
        {"-0.25:0.25:0.25", {-0.25, 0, 0.25}},
        {"0:3e-1:1e-1", {0, 0.1, 0.2, 0.3}},
        {"-89.5:89.5:89.5", {-89.5, 0, 89.5}},
    };
    for (const Case& c : cases) {
        const AngleRange range = ParseAngleRange(c.text);
        EXPECT_FALSE(range.problem) << c.text;
        EXPECT_EQ(range.angles, c.angles) << c.text;
    }
    const AngleRange standard = ParseAngleRange("-15:15:0.5");
    EXPECT_EQ(standard.angles, DefaultStudyAngles());
    EXPECT_EQ(standard.angles.size(), 61u);
    EXPECT_FALSE(std::signbit(standard.angles[30])) << "0, not -0";
}

TEST(AngleRange, RefusesBadRanges)
{
    struct Case {
        const char* text;
        AngleRangeProblem problem;
    };
    const Case cases[] = {
        {"0:1:0", AngleRangeProblem::ZeroStep},         {"0:1:-0", AngleRangeProblem::ZeroStep},
        {"0:1:-0.5", AngleRangeProblem::NegativeStep},  {"1:0:0.5", AngleRangeProblem::FromAfterTo},
        {"a:1:1", AngleRangeProblem::NotANumber},       {"0:1:x", AngleRangeProblem::NotANumber},
        {"0:nan:1", AngleRangeProblem::NotANumber},     {"0:inf:1", AngleRangeProblem::NotANumber},
        {"0: 1:1", AngleRangeProblem::NotANumber},      {"0:1e999:1", AngleRangeProblem::NotANumber},
        {"0::1", AngleRangeProblem::NotANumber},        {"0:1:1deg", AngleRangeProblem::NotANumber},
        {"0:1", AngleRangeProblem::NotThreeParts},      {"0:1:1:1", AngleRangeProblem::NotThreeParts},
        {"", AngleRangeProblem::NotThreeParts},         {"-15..15", AngleRangeProblem::NotThreeParts},
        {"0:80:0.0001", AngleRangeProblem::TooManyAngles},
        {"+-1:1:1", AngleRangeProblem::NotANumber},     {"0:1:+-1", AngleRangeProblem::NotANumber},
        // Light from the open end must move rightwards: +-90 send no ray, 180 would send them back.
        {"-90:0:1", AngleRangeProblem::OutOfRange},     {"0:90:1", AngleRangeProblem::OutOfRange},
        {"180:180:1", AngleRangeProblem::OutOfRange},   {"-1000:1000:0.0001", AngleRangeProblem::OutOfRange},
        // TO's tolerance would make the last angle 90 exactly.
        {"0:89.99999999999:0.5", AngleRangeProblem::OutOfRange},
    };
    for (const Case& c : cases) {
        const AngleRange range = ParseAngleRange(c.text);
        EXPECT_EQ(range.problem, c.problem) << "\"" << c.text << "\"";
        EXPECT_TRUE(range.angles.empty()) << c.text;
    }
}

// The walls' reflectance scales the scattered light and nothing else: a tube flocked to 1 % lets
// a fifth of the scattered light of flat black paint at 5 % through, and the direct light alike.
TEST(StrayLightStudy, TheScatteredShareIsProportionalToTheReflectance)
{
    const MaterialBytes bytes(Telescope().cells());
    const std::vector<double> angles = ParseAngleRange("-6:6:3").angles;
    const std::vector<AngleCounts> paint = RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance, {0.05, {}}}, angles);
    const std::vector<AngleCounts> flock = RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance, {0.01, {}}}, angles);
    ASSERT_EQ(paint.size(), angles.size());
    ASSERT_EQ(flock.size(), angles.size());
    double scattered = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        SCOPED_TRACE(angles[i]);
        EXPECT_EQ(flock[i].directEyepiece, paint[i].directEyepiece);
        EXPECT_EQ(flock[i].fanEyepiece, paint[i].fanEyepiece) << "the same rays, carrying less";
        EXPECT_NEAR(flock[i].fanEyepieceWeight, paint[i].fanEyepieceWeight / 5, 1e-13 * paint[i].fanEyepieceWeight);
        // Each fan carries at most the reflectance, so the eyepiece gets less than that of each.
        EXPECT_LE(paint[i].fanEyepieceWeight, 0.05 * static_cast<double>(paint[i].fanRays) / 126);
        scattered += paint[i].fanEyepieceWeight;
    }
    EXPECT_GT(scattered, 0);
}

// A wall pixel's own red byte overrides the scene's value; a red byte of 0 keeps it.
TEST(StrayLightStudy, EachWallScattersByItsOwnRedByteOrTheScenesValue)
{
    const MaterialBytes bytes(Telescope().cells());
    const std::vector<double> angles = ParseAngleRange("-6:6:3").angles;
    const auto run = [&](double scene, std::uint8_t red) {
        SceneReflectance reflectance{scene, std::vector<std::uint8_t>(kPlaneWidth * kPlaneHeight, red)};
        return RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance, reflectance}, angles);
    };
    EXPECT_EQ(run(0.05, 51), run(0.2, 0)) << "red 51 is 20 %";
    EXPECT_EQ(run(0.2, 0), RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance, {0.2, {}}}, angles));
    // Only the lower tube wall (rows below the axis) flocked to 1 %: less scattered light than all at 5 %.
    SceneReflectance half{0.05, std::vector<std::uint8_t>(kPlaneWidth * kPlaneHeight, 0)};
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 351; y < kPlaneHeight; ++y)
            half.red[static_cast<std::size_t>(x) * kPlaneHeight + static_cast<std::size_t>(y)] = 3;
    const std::vector<AngleCounts> mixed = RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance, half}, angles);
    const std::vector<AngleCounts> all = run(0.05, 0);
    const std::vector<AngleCounts> flocked = run(0.05, 3);
    double mixedSum = 0, allSum = 0, flockedSum = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        mixedSum += mixed[i].fanEyepieceWeight;
        allSum += all[i].fanEyepieceWeight;
        flockedSum += flocked[i].fanEyepieceWeight;
    }
    EXPECT_LT(mixedSum, allSum);
    EXPECT_GT(mixedSum, flockedSum);
}

// The counts alone cost what they did; the weights add only their sum.
TEST(StrayLightStudy, WithoutWeighingTheCountsAreTheSame)
{
    const MaterialBytes bytes(Telescope().cells());
    const std::vector<double> angles = ParseAngleRange("-6:6:6").angles;
    const StudyScene scene{bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    std::vector<AngleCounts> weighed = RunStudy(scene, angles);
    const std::vector<AngleCounts> counted = RunStudy(scene, angles, {.weigh = false});
    for (AngleCounts& row : weighed) {
        EXPECT_GT(row.fanEyepieceWeight, 0);
        row.fanEyepieceWeight = 0;
        row.acceptedWeight = 0;
    }
    EXPECT_EQ(weighed, counted);
}

// The cone about the drawtube's axis: the built-in primary brings axial light to the cover within
// atan(119.5 / 840), about 8 degrees, so a cone of 10 degrees takes all of it; the stray light of
// a star 10 degrees off the axis, scattered off the walls, reaches the cover from the sides, and
// the cone takes little of it.
TEST(StrayLightStudy, TheConeTakesAxialStarlightWholeAndLittleOfTheStrayLight)
{
    const MaterialBytes bytes(Telescope().cells());
    const double angles[] = {0, -10, 10};
    StudyScene scene{bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    scene.acceptance = 10 * std::numbers::pi / 180;
    const std::vector<AngleCounts> rows = RunStudy(scene, angles);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_GT(rows[0].directEyepiece, 100);
    EXPECT_EQ(rows[0].directAccepted, rows[0].directEyepiece);
    for (const AngleCounts& row : {rows[1], rows[2]}) {
        SCOPED_TRACE(row.angleDeg);
        EXPECT_GT(row.fanEyepieceWeight, 0);
        EXPECT_LT(row.acceptedWeight, 0.5 * row.fanEyepieceWeight);
    }
    // A narrower cone than the axial beam's turns its edge away.
    scene.acceptance = 4 * std::numbers::pi / 180;
    const AngleCounts narrow = RunStudy(scene, std::span(angles, 1))[0];
    EXPECT_LT(narrow.directAccepted, rows[0].directAccepted);
    EXPECT_GT(narrow.directAccepted, 0);
}
