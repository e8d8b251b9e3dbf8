// Light traced through designed telescopes by their own primaries: axial light comes to focus on
// the eyepiece, and at 0° the study counts as direct light the aperture the diagonal leaves open.
#include "document/designer/DesignKeys.h"
#include "document/designer/Designer.h"
#include "document/scenefile/Scene.h"
#include "document/scenefile/StudyPlaces.h"
#include "kernel/study/StrayLightStudy.h"
#include "kernel/trace/MaterialBytes.h"
#include "kernel/trace/RayMarch.h"
#include "kernel/trace/RayFate.h"
#include "tests/support/TestPlane.h"

#include <gtest/gtest.h>

namespace {

DesignedTelescope Design(const char* keys)
{
    const auto design = ParseDesignKeys(QString::fromUtf8(keys));
    EXPECT_TRUE(std::holds_alternative<TelescopeDesign>(design)) << keys;
    auto designed = DesignTelescope(std::get<TelescopeDesign>(design));
    EXPECT_TRUE(std::holds_alternative<DesignedTelescope>(designed)) << keys;
    return std::get<DesignedTelescope>(designed);
}

// The designed picture's material codes, as the window's plane holds them.
struct DesignedPlane {
    TestPlane plane;
    explicit DesignedPlane(const Scene& scene) { FillPlane(scene.picture, plane.cells()); }
};

class DesignedLight : public ::testing::TestWithParam<const char*> {};

// Every axial row that reaches the primary ends absorbed inside the eyepiece: the primary turns
// it toward its focus and the diagonal folds it onto the field stop.
TEST_P(DesignedLight, AxialLightComesToFocusOnTheEyepiece)
{
    const DesignedTelescope t = Design(GetParam());
    ASSERT_NE(t.scene.metadata.primary.shape, PrimaryShape::BuiltIn);
    const StudyPlaces places = StudyPlacesOf(t.scene.metadata);
    const DesignedPlane designed(t.scene);
    const TestPlane& plane = designed.plane;
    int focused = 0, reachingPrimary = 0;
    for (int y = places.entrance.top; y <= places.entrance.bottom; ++y) {
        RayPath path;
        const MarchResult result = MarchRay(plane.cells(), t.scene.metadata.primary, 0, y + 0.5, 1, 0, kMainVertexCap, path);
        if (result.segments < 2 || plane.cells()[static_cast<int>(path.xs[1])][static_cast<int>(path.ys[1])] != mcConcaveMirror)
            continue; // stopped by the diagonal's back or the tube before the mirror
        ++reachingPrimary;
        const auto [ex, ey] = std::pair{static_cast<int>(result.x), static_cast<int>(result.y)};
        const PixelRect& eye = places.eyepiece;
        if (result.end == RayEnd::Absorbed && ex >= eye.left && ex <= eye.right && ey >= eye.top && ey <= eye.bottom)
            ++focused;
    }
    ASSERT_GT(reachingPrimary, 20);
    EXPECT_EQ(focused, reachingPrimary);
}

// The study's direct share at 0° over the aperture's rows is what the diagonal leaves open.
TEST_P(DesignedLight, TheStudyAtZeroSeesTheApertureLessTheDiagonal)
{
    const DesignedTelescope t = Design(GetParam());
    const StudyPlaces places = StudyPlacesOf(t.scene.metadata);
    const DesignedPlane designed(t.scene);
    const TestPlane& plane = designed.plane;
    const MaterialBytes bytes(plane.cells());
    const double angles[] = {0};
    const std::vector<AngleCounts> counts = RunStudy({bytes, places.primary, places.eyepiece, places.entrance}, angles);
    ASSERT_EQ(counts.size(), 1u);
    const double aperturePx = t.design.aperture * t.layout.scale;
    EXPECT_NEAR(counts[0].directEyepiece / aperturePx, 1 - t.figures.obstructionByDiameter, 3 / aperturePx);
    // With the built-in rule the same pixels send the light elsewhere: the primary is what focuses.
    const std::vector<AngleCounts> builtIn = RunStudy({bytes, kBuiltInPrimary, places.eyepiece, places.entrance}, angles);
    EXPECT_LT(builtIn[0].directEyepiece, counts[0].directEyepiece / 2);
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignedLight,
                         ::testing::Values("aperture=200,focal-length=900", "aperture=150,focal-length=1200,primary=sphere",
                                           "aperture=114,focal-length=900", "aperture=250,focal-length=1250,diagonal=63"));

} // namespace
