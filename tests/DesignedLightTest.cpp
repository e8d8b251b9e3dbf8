// Light traced through designed telescopes by their own primaries: axial light comes to focus on
// the eyepiece, and at 0° the study counts as direct light the aperture the diagonal leaves open.
#include "designer/DesignKeys.h"
#include "designer/Designer.h"
#include "samples/DesignedSamples.h"
#include "scenefile/Scene.h"
#include "scenefile/StudyPlaces.h"
#include "study/StrayLightStudy.h"
#include "trace/MaterialBytes.h"
#include "trace/RayMarch.h"
#include "trace/RayFate.h"
#include "tests/support/TestPlane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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

// Near-axis starlight through a designed telescope: no main ray the study sends is given up
// inside the primary's face, and the direct light does not notch at 0°.
struct NearAxisCase {
    double angleDeg;
    // Within 0.05° the image moves by less than a pixel on every design here and the direct light
    // stays within 2 rays of the axial; farther off the image may leave the small eyepiece (by
    // 0.19° a 400 mm f/12's has moved 3 px) and the diagonal's shadow shifts, so there only the
    // primary's keeping every ray is asked for.
    bool asAxial;
};
constexpr NearAxisCase kNearAxis[] = {{-1, false},  {-0.19, false}, {-0.05, true}, {-0.02, true},
                                      {-0.01, true}, {0, true},      {0.01, true},  {0.02, true},
                                      {0.05, true},  {0.19, false},  {1, false}};

std::vector<std::string> NearAxisDesigns()
{
    std::vector<std::string> keys;
    for (const DesignedSample& sample : DesignedSamples())
        keys.emplace_back(sample.keys);
    // The designer's defaults across its apertures and focal ratios: the corners and inside.
    for (const auto& [aperture, ratio] : {std::pair{60, 3}, {60, 12}, {400, 3}, {400, 12}, {200, 6}, {100, 5}})
        keys.push_back("aperture=" + std::to_string(aperture) + ",focal-length=" + std::to_string(aperture * ratio));
    keys.emplace_back("aperture=300,focal-length=1200,primary=sphere");
    return keys;
}

class NearAxisLight : public ::testing::TestWithParam<std::string> {};

TEST_P(NearAxisLight, NoMainRayIsGivenUpInThePrimaryAndTheDirectLightHasNoNotch)
{
    const DesignedTelescope t = Design(GetParam().c_str());
    const StudyPlaces places = StudyPlacesOf(t.scene.metadata);
    const DesignedPlane designed(t.scene);
    const TestPlane& plane = designed.plane;
    const MaterialBytes bytes(plane.cells());
    std::vector<double> angles;
    for (const NearAxisCase& c : kNearAxis)
        angles.push_back(c.angleDeg);
    const std::vector<AngleCounts> study = RunStudy({bytes, places.primary, places.eyepiece, places.entrance}, angles);
    ASSERT_EQ(study.size(), angles.size());
    const auto zero = std::find(angles.begin(), angles.end(), 0.0) - angles.begin();
    const long long axial = study[static_cast<std::size_t>(zero)].directEyepiece;
    // On axis the aperture less the diagonal reaches the eyepiece.
    const double aperturePx = t.design.aperture * t.layout.scale;
    EXPECT_NEAR(axial / aperturePx, 1 - t.figures.obstructionByDiameter, 3 / aperturePx);

    for (std::size_t a = 0; a < angles.size(); ++a) {
        SCOPED_TRACE(testing::Message() << "angle " << angles[a]);
        int inPrimary = 0, sent = 0, direct = 0;
        for (int row = places.entrance.top; row <= places.entrance.bottom; ++row) {
            const auto ray = StudyMainRay(places.entrance, row, angles[a]);
            if (!ray)
                continue;
            ++sent;
            RayPath path;
            const MarchResult m = MarchRay(plane.cells(), places.primary, ray->x, ray->y, ray->dx, ray->dy, kMainVertexCap, path);
            const RayFate fate = FateOf(m, m.Drawn() ? LastVertex(m, path) : PixelPoint{}, places.eyepiece);
            direct += fate.kind == FateKind::Eyepiece;
            // Given up where it last turned: on a pixel of the primary's face.
            const int lastTurn = m.segments - 1;
            inPrimary += fate.kind == FateKind::Abandoned && lastTurn >= 1 &&
                         plane.cells()[static_cast<int>(path.xs[lastTurn])][static_cast<int>(path.ys[lastTurn])] ==
                             mcConcaveMirror;
        }
        EXPECT_EQ(inPrimary, 0);
        // The study's batch march counts what the one-ray march does.
        EXPECT_EQ(study[a].rays, sent);
        EXPECT_EQ(study[a].directEyepiece, direct);
        if (kNearAxis[a].asAxial) {
            EXPECT_LE(std::llabs(study[a].directEyepiece - axial), 2) << "on axis " << axial;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, NearAxisLight, ::testing::ValuesIn(NearAxisDesigns()));

} // namespace
