// The study's scattered share changes only a little between near angles on a designed telescope,
// where one main ray per entrance row lands on a baffle's tip at one angle and misses it at the next.
#include "document/designer/DesignKeys.h"
#include "document/designer/Designer.h"
#include "document/scenefile/Scene.h"
#include "document/scenefile/StudyPlaces.h"
#include "kernel/study/StrayLightStudy.h"
#include "kernel/trace/MaterialBytes.h"
#include "tests/support/TestPlane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

struct StudiedDesign {
    TestPlane plane;
    StudyPlaces places;
};

// The median of |s(a + 0.1) - s(a)| over the sweep, as a part of the sweep's mean share.
double MedianStep(const std::vector<AngleCounts>& counts)
{
    std::vector<double> shares, steps;
    for (const AngleCounts& c : counts)
        shares.push_back(c.fanEyepieceWeight / static_cast<double>(c.rays));
    const double mean = std::accumulate(shares.begin(), shares.end(), 0.0) / static_cast<double>(shares.size());
    for (std::size_t i = 1; i < shares.size(); ++i)
        steps.push_back(std::abs(shares[i] - shares[i - 1]) / mean);
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2), steps.end());
    return steps[steps.size() / 2];
}

// On the designed 200/1000, 5.0 to 7.0 degrees off axis in steps of 0.1 degree: with one main ray
// per row the share jumped by a median of 14 % of its mean from step to step (2 % with eight).
TEST(StudySmoothness, TheScatteredShareOfADesignedTelescopeChangesLittleBetweenNearAngles)
{
    const auto keys = ParseDesignKeys(QStringLiteral("aperture=200,focal-length=1000"));
    ASSERT_TRUE(std::holds_alternative<TelescopeDesign>(keys));
    const auto designed = DesignTelescope(std::get<TelescopeDesign>(keys));
    ASSERT_TRUE(std::holds_alternative<DesignedTelescope>(designed));
    const DesignedTelescope& t = std::get<DesignedTelescope>(designed);
    StudiedDesign study{{}, StudyPlacesOf(t.scene.metadata)};
    FillPlane(t.scene.picture, study.plane.cells());
    const MaterialBytes bytes(study.plane.cells());
    std::vector<double> angles;
    for (int i = 0; i <= 20; ++i)
        angles.push_back(5 + 0.1 * i);
    const std::vector<AngleCounts> counts =
        RunStudy({bytes, study.places.primary, study.places.eyepiece, study.places.entrance}, angles);
    ASSERT_EQ(counts.size(), angles.size());
    for (const AngleCounts& c : counts)
        ASSERT_GT(c.fanEyepieceWeight, 0) << c.angleDeg;
    EXPECT_LT(MedianStep(counts), 0.05);
}

} // namespace
