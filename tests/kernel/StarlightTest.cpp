// Starlight: the same light as the study sends at an angle, in the press's drawing order.
#include "kernel/study/Starlight.h"
#include "kernel/study/StrayLightStudy.h"
#include "tests/support/TestPlane.h"
#include "kernel/trace/MaterialBytes.h"
#include "kernel/trace/RayFate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const TestPlane& Telescope()
{
    static const TestPlane plane = TestPlane::Telescope();
    return plane;
}

PixelPoint Last(const TracedRay& ray)
{
    if (!ray.Drawn())
        return {};
    return {static_cast<std::int32_t>(ray.vertices.back().x), static_cast<std::int32_t>(ray.vertices.back().y)};
}

// The study's counts, made of the starlight's rays.
AngleCounts CountsOf(double angle, const TracedRays& rays, const PixelRect& eyepiece)
{
    AngleCounts c{angle, 0, 0, 0, 0, 0};
    for (const TracedRay& ray : rays) {
        const bool reached = FateOf(ray.march, Last(ray), eyepiece).kind == FateKind::Eyepiece;
        if (ray.role == RayRole::Main) {
            ++c.rays;
            c.directEyepiece += reached;
            c.directAccepted += ray.accepted;
            c.fanEyepieceWeight += ray.scattered.eyepiece;
            c.acceptedWeight += ray.scattered.accepted;
        } else {
            ++c.fanRays;
            c.fanEyepiece += reached;
        }
    }
    return c;
}

struct ShareCase {
    double angle;
    double reflectance;
};

void PrintTo(const ShareCase& c, std::ostream* out) { *out << c.angle << " deg, reflectance " << c.reflectance; }

class StarlightAgainstStudy : public ::testing::TestWithParam<ShareCase> {};

// With every row the starlight sends the study's rays: the same counts, and so the same shares.
TEST_P(StarlightAgainstStudy, EveryRowGivesTheStudysShares)
{
    const auto [angle, rho] = GetParam();
    const MaterialBytes bytes(Telescope().cells());
    const SceneReflectance reflectance{rho, {}};
    const double angles[] = {angle};
    const AngleCounts study =
        RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance, reflectance}, angles, {.threads = 2})[0];
    const TracedRays rays = TraceStarlight(Telescope().cells(), kBuiltInPrimary, reflectance, kBuiltInEntrance,
                                           kBuiltInEyepiece, {angle, 1});
    const AngleCounts counted = CountsOf(angle, rays, kBuiltInEyepiece);
    EXPECT_EQ(counted.rays, study.rays);
    EXPECT_EQ(counted.directEyepiece, study.directEyepiece);
    EXPECT_EQ(counted.fanRays, study.fanRays);
    EXPECT_EQ(counted.fanEyepiece, study.fanEyepiece);
    EXPECT_EQ(counted.directAccepted, study.directAccepted);
    // The study adds its shares piece by piece: the same sum, in another order.
    EXPECT_NEAR(counted.fanEyepieceWeight, study.fanEyepieceWeight, 1e-12 * std::max(1.0, study.fanEyepieceWeight));
    EXPECT_NEAR(counted.acceptedWeight, study.acceptedWeight, 1e-12 * std::max(1.0, study.acceptedWeight));
    const double starShare = (counted.directEyepiece + counted.fanEyepieceWeight) / static_cast<double>(counted.rays);
    const double studyShare = (study.directEyepiece + study.fanEyepieceWeight) / static_cast<double>(study.rays);
    EXPECT_NEAR(starShare, studyShare, 1e-14);
}

// Angles where light goes straight to the eyepiece, where only scatter does, and where some
// starts lie outside the picture; a white tube as well, whose scatter is no rounding error.
INSTANTIATE_TEST_SUITE_P(Angles, StarlightAgainstStudy,
                         ::testing::Values(ShareCase{0, 0.05}, ShareCase{0.3, 0.05}, ShareCase{-2, 0.05}, ShareCase{3, 0.05},
                                           ShareCase{-7.5, 0.05}, ShareCase{10, 0.05}, ShareCase{-15, 0.05},
                                           ShareCase{15, 0.05}, ShareCase{1.5, 1}, ShareCase{-5, 1}, ShareCase{60, 0.05}));

// Each chosen row's main ray, as the study starts it, followed by its fan unless it reached the
// eyepiece; every n-th row from the entrance's top; the pens that keep a full entrance readable.
TEST(Starlight, MainThenItsFanForEveryNthRow)
{
    for (const int every : {1, 7, 1000}) {
        const double angle = 0;
        const TracedRays rays = TraceStarlight(Telescope().cells(), kBuiltInPrimary, {}, kBuiltInEntrance, kBuiltInEyepiece,
                                               {angle, every});
        int row = kBuiltInEntrance.top, absorbed = 0, direct = 0;
        std::size_t i = 0;
        while (i < rays.size()) {
            ASSERT_LE(row, kBuiltInEntrance.bottom) << every;
            const TracedRay& main = rays[i];
            ASSERT_EQ(main.role, RayRole::Main) << every << " ray " << i;
            const auto start = StudyMainRay(kBuiltInEntrance, row, angle);
            ASSERT_TRUE(start);
            EXPECT_EQ(main.vertices.front().x, start->x);
            EXPECT_EQ(main.vertices.front().y, start->y);
            EXPECT_EQ(main.source, RaySource::StarlightMain);
            EXPECT_EQ(main.weight, 1);
            std::size_t fan = 0;
            while (i + 1 + fan < rays.size() && rays[i + 1 + fan].role == RayRole::Secondary) {
                EXPECT_EQ(rays[i + 1 + fan].source, RaySource::StarlightFan);
                ++fan;
            }
            const FateKind fate = FateOf(main.march, Last(main), kBuiltInEyepiece).kind;
            EXPECT_EQ(fan, fate == FateKind::Absorbed ? 126u : 0u) << "row " << row;
            absorbed += fate == FateKind::Absorbed;
            direct += fate == FateKind::Eyepiece;
            i += 1 + fan;
            row += every;
        }
        EXPECT_GT(row, kBuiltInEntrance.bottom - every) << every << ": rows left out";
        if (every == 1) {
            EXPECT_GT(absorbed, 0);
            EXPECT_GT(direct, 0);
        }
    }
}

// Steep starlight fills the whole entrance: one main ray on every n-th row, starting as the study
// starts it, at any angle the program takes.
TEST(Starlight, SteepLightSendsARayOnEveryChosenRow)
{
    const int rows = kBuiltInEntrance.bottom - kBuiltInEntrance.top + 1;
    for (const double angle : {45.0, -45.0, 60.0, -60.0, 68.0, -68.0, 75.0, -75.0, 89.0, -89.0})
        for (const int every : {1, 5}) {
            const TracedRays rays = TraceStarlight(Telescope().cells(), kBuiltInPrimary, {}, kBuiltInEntrance,
                                                   kBuiltInEyepiece, {angle, every});
            int mains = 0, row = kBuiltInEntrance.top;
            for (const TracedRay& ray : rays) {
                if (ray.role != RayRole::Main)
                    continue;
                const auto start = StudyMainRay(kBuiltInEntrance, row, angle);
                ASSERT_TRUE(start) << angle << " row " << row;
                EXPECT_EQ(ray.vertices.front().x, start->x) << angle << " row " << row;
                EXPECT_EQ(ray.vertices.front().y, start->y) << angle << " row " << row;
                ++mains;
                row += every;
            }
            EXPECT_EQ(mains, (rows + every - 1) / every) << angle << " every " << every;
        }
}

// A main ray that reached the eyepiece is seen, not scattered, even on an eyepiece of wall: with
// no eyepiece named the same wall scatters it.
TEST(Starlight, TheEyepieceTakesTheLightWithoutAFan)
{
    TestPlane plane;
    for (int y = 0; y < kPlaneHeight; ++y)
        plane.Set(500, y, mcAbsorber);
    const Entrance entrance{100, 300, 301};
    const TracedRays seen = TraceStarlight(plane.cells(), kBuiltInPrimary, {}, entrance, PixelRect{500, 0, 500, 699}, {0, 1});
    EXPECT_EQ(seen.size(), 2u);
    const TracedRays scattered = TraceStarlight(plane.cells(), kBuiltInPrimary, {}, entrance, EyepieceView{}, {0, 1});
    EXPECT_EQ(scattered.size(), 2u * 127);
}

} // namespace
