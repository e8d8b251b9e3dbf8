// The study's second bounce: an eyepiece only light scattered twice can reach, worked out by hand,
// more light than one bounce lets through on the tube, the same for any thread count, and its CSV.
#include "kernel/study/AngleRange.h"
#include "kernel/study/StrayLightStudy.h"
#include "kernel/study/StudyCsv.h"
#include "kernel/study/WallSources.h"
#include "tests/support/TestPlane.h"
#include "kernel/trace/ScatterFan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

void SetRed(SceneReflectance& reflectance, int x, int y, std::uint8_t red)
{
    reflectance.red[static_cast<std::size_t>(x) * kPlaneHeight + static_cast<std::size_t>(y)] = red;
}

// The fan's turns, as its own loop reaches them.
std::vector<double> FanTurns()
{
    std::vector<double> turns;
    for (double theta = kFanFirstAngle; theta < kFanAngleBound; theta += kFanAngleStep)
        turns.push_back(theta);
    return turns;
}

} // namespace

// Free space, and walls that reflect nothing by the scene's value, but for three: A, the lone pixel
// (500, 350), reflecting 128/255, which the one main ray (row 350, straight on) meets; B, rows
// 202 .. 220 of column 100, reflecting 51/255, facing A; and the eyepiece, all of column 905,
// behind A. A scatters to the left only, so none of its light reaches the eyepiece; B sends it
// to the right, past A.
TEST(SecondBounce, AnEyepieceThatOnlyTwiceScatteredLightReachesGetsTheWeightsWorkedOutByHand)
{
    TestPlane plane;
    SceneReflectance reflectance{0, std::vector<std::uint8_t>(kPlaneWidth * kPlaneHeight, 0)};
    plane.Set(500, 350, mcAbsorber);
    SetRed(reflectance, 500, 350, 128);
    for (int y = 202; y <= 220; ++y) {
        plane.Set(100, y, mcAbsorber);
        SetRed(reflectance, 100, y, 51);
    }
    for (int y = 0; y < kPlaneHeight; ++y)
        plane.Set(905, y, mcAbsorber);
    const MaterialBytes bytes(plane.cells());
    const StudyScene scene{bytes, kBuiltInPrimary, PixelRect{905, 0, 905, 699}, Entrance{0, 350, 350}, reflectance};
    const double straightOn[] = {0};

    // By hand. The main ray steps onto A at (500, 350); its fan leaves from (499, 350), each ray
    // (cos t, sin t) for the fan's turns t. A lone pixel shows every side, so it is taken to face
    // the ray: normal (-1, 0), and ray i carries rhoA * max(0, -cos t_i) / sum of those.
    const std::vector<double> turns = FanTurns();
    ASSERT_EQ(turns.size(), 126U);
    const auto lambert = [](const std::vector<double>& cosines, double rho, std::size_t i) {
        double sum = 0;
        for (double c : cosines)
            sum += std::max(0.0, c);
        return rho * std::max(0.0, cosines[i]) / sum;
    };
    std::vector<double> cosinesA;
    for (double t : turns)
        cosinesA.push_back(-std::cos(t));
    // Ray 69, turned by 3.475 rad, goes up to the left and meets B near row 212; rays 68 and 70
    // pass it 21 rows below and above, and the rest leave the picture.
    const std::size_t k = 69;
    const double kx = std::cos(turns[k]), ky = std::sin(turns[k]);
    double x = 499, y = 350;
    while (static_cast<int>(x) > 100) {
        x += kx;
        y += ky;
    }
    ASSERT_EQ(static_cast<int>(y), 211);
    const double weightA = lambert(cosinesA, 128 / 255.0, k);
    // B is straight there, so it faces (1, 0): its fan from (x - kx, y - ky), ray j the step
    // (kx, ky) turned by t_j. Those whose line meets column 905 inside the picture reach the
    // eyepiece (the nearest end passes 21 rows from its ends, and the ray nearest to A 7 rows from
    // it); the others leave the picture.
    long long reaching = 0;
    for (double t : turns) {
        const double fx = std::cos(t) * kx - std::sin(t) * ky, fy = std::sin(t) * kx + std::cos(t) * ky;
        const double atEyepiece = (y - ky) + (905 - (x - kx)) * fy / fx;
        reaching += fx > 0 && atEyepiece >= 0 && atEyepiece < kPlaneHeight;
    }
    ASSERT_EQ(reaching, 16);
    // Over every direction, B sends weightA * rhoB of Lambert's share of the eyepiece's face,
    // x = 905, rows 0 to 700, less A's shadow (its corners (501, 350) and (500, 351) bound it).
    const double x0 = x - kx, y0 = y - ky;
    const auto share = [&](double t1, double t2) { return 51 / 255.0 * (std::sin(t2) - std::sin(t1)) / 2; };
    const double expected = weightA * (share(std::atan((0 - y0) / (905 - x0)), std::atan((700 - y0) / (905 - x0))) -
                                       share(std::atan((350 - y0) / (501 - x0)), std::atan((351 - y0) / (500 - x0))));

    const std::vector<AngleCounts> once = RunStudy(scene, straightOn, {.threads = 1});
    ASSERT_EQ(once.size(), 1U);
    EXPECT_EQ(once[0].rays, 1);
    EXPECT_EQ(once[0].directEyepiece, 0);
    EXPECT_EQ(once[0].fanRays, 126);
    EXPECT_EQ(once[0].fanEyepieceWeight, 0) << "once scattered, no light reaches the eyepiece";
    EXPECT_EQ(once[0].secondRays, 0);

    const std::vector<AngleCounts> twice = RunStudy(scene, straightOn, {.threads = 1, .bounces = 2});
    ASSERT_EQ(twice.size(), 1U);
    EXPECT_EQ(twice[0].fanRays, 126);
    EXPECT_EQ(twice[0].fanEyepiece, once[0].fanEyepiece) << "the first generation is as before";
    EXPECT_EQ(twice[0].secondRays, 126) << "only the ray onto B carried light onto a wall";
    EXPECT_EQ(twice[0].secondEyepiece, reaching);
    EXPECT_NEAR(twice[0].secondEyepieceWeight, expected, 0.01 * expected);
    EXPECT_GT(expected, 1e-4);
    EXPECT_EQ(twice[0].fanEyepieceWeight, twice[0].secondEyepieceWeight) << "the scattered share holds the second bounce";

    // The light comes from B, which scattered it last; A sent none of it into the eyepiece.
    WallSources sources;
    ASSERT_EQ(RunStudy(scene, straightOn, {.threads = 1, .sources = &sources, .bounces = 2}), twice);
    ASSERT_EQ(sources.pixels.size(), 1U);
    EXPECT_EQ(sources.pixels[0].x, 100);
    EXPECT_EQ(sources.pixels[0].y, 211);
    EXPECT_EQ(sources.entered, 1);
    EXPECT_EQ(sources.Share(sources.pixels[0]), twice[0].secondEyepieceWeight);
}

// On the tube the second bounce only adds light; the first generation is the same, ray for ray.
// The sweep gives the same numbers, bit for bit, on any number of threads.
TEST(SecondBounce, OnTheTubeItAddsLightAndIsTheSameOnAnyNumberOfThreads)
{
    const TestPlane plane = TestPlane::Telescope();
    const MaterialBytes bytes(plane.cells());
    const StudyScene scene{bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    const std::vector<double> angles = ParseAngleRange("-6:6:6").angles;
    const std::vector<AngleCounts> once = RunStudy(scene, angles);
    const std::vector<AngleCounts> twice = RunStudy(scene, angles, {.threads = 1, .bounces = 2});
    ASSERT_EQ(twice.size(), angles.size());
    ASSERT_EQ(once.size(), angles.size());
    double added = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        SCOPED_TRACE(angles[i]);
        EXPECT_EQ(twice[i].directEyepiece, once[i].directEyepiece);
        EXPECT_EQ(twice[i].fanRays, once[i].fanRays);
        EXPECT_EQ(twice[i].fanEyepiece, once[i].fanEyepiece);
        EXPECT_GE(twice[i].fanEyepieceWeight, once[i].fanEyepieceWeight);
        EXPECT_NEAR(twice[i].fanEyepieceWeight - twice[i].secondEyepieceWeight, once[i].fanEyepieceWeight,
                    1e-12 * once[i].fanEyepieceWeight);
        EXPECT_GT(twice[i].secondRays, 0);
        // A second fan carries at most rho times its parent's share, itself at most rho.
        EXPECT_LE(twice[i].secondEyepieceWeight, 0.05 * 0.05 * static_cast<double>(twice[i].rays));
        added += twice[i].secondEyepieceWeight;
    }
    EXPECT_GT(added, 0);
    for (int threads : {2, 3, 8})
        EXPECT_EQ(RunStudy(scene, angles, {.threads = threads, .bounces = 2}), twice) << threads << " threads";
}

// Two bounces add their three columns after the others, or leave them empty when asked; the
// accepted shares come last either way.
TEST(SecondBounce, TheCsvGainsItsColumnsOnlyWithTwoBounces)
{
    std::vector<AngleCounts> rows = {{-1.5, 200, 10, 1260, 30, 0.25, 5000, 40, 0.125, 8, 0.2}};
    const std::string accepted = ",accepted_direct_share,accepted_scattered_share\n";
    EXPECT_EQ(StudyCsv(rows, 2), std::string(kStudyCsvHeader) + ",second_rays,second_eyepiece,second_share" + accepted +
                                     "-1.5,200,10,1260,30,0.05,0.00125,5000,40,0.000625,0.04,0.001\n");
    EXPECT_EQ(StudyCsv(rows), std::string(kStudyCsvHeader) + accepted + "-1.5,200,10,1260,30,0.05,0.00125,0.04,0.001\n");
    EXPECT_EQ(StudyCsv(rows, 1, true), std::string(kStudyCsvHeader) + ",second_rays,second_eyepiece,second_share" + accepted +
                                           "-1.5,200,10,1260,30,0.05,0.00125,,,,0.04,0.001\n");
}
