// Light traced through designed telescopes by their own primaries: axial light comes to focus on
// the eyepiece, and at 0° the study counts as direct light the aperture the diagonal leaves open.
#include "document/designer/DesignKeys.h"
#include "document/designer/Designer.h"
#include "document/samples/DesignedSamples.h"
#include "document/scenefile/Scene.h"
#include "document/scenefile/StudyPlaces.h"
#include "kernel/study/StrayLightStudy.h"
#include "kernel/trace/MaterialBytes.h"
#include "kernel/trace/RayMarch.h"
#include "kernel/trace/RayFate.h"
#include "tests/support/TestPlane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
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

// What the designer's figures and warnings say of the light, against the light the study traces
// through the same picture. Counts are of entrance rows, one ray a row, so a few rows of slack
// stand for the pixels the millimetres are rounded to.
class DesignedFiguresInLight : public ::testing::Test {
protected:
    static std::vector<AngleCounts> Study(const DesignedTelescope& t, std::span<const double> angles)
    {
        const StudyPlaces places = StudyPlacesOf(t.scene.metadata);
        const DesignedPlane designed(t.scene);
        const MaterialBytes bytes(designed.plane.cells());
        return RunStudy({bytes, places.primary, places.eyepiece, places.entrance}, angles);
    }
    static constexpr double kRowsOfSlack = 4;
};

TEST_F(DesignedFiguresInLight, TheFullyLitFieldEndsWhereTheDrawtubeStartsToCutTheLight)
{
    // 200/1000, 60 mm diagonal: the diagonal alone would light 29.3 mm, the 31.75 mm drawtube,
    // 60 mm long, lets through (31.75 * 1000 - 60 * 200) / 940 = 21.0 mm: 0.60° off axis.
    const DesignedTelescope t = Design("aperture=200,focal-length=1000,diagonal=60");
    ASSERT_EQ(t.figures.fieldLimitedBy, FieldLimit::Drawtube);
    const double edge = std::atan(t.figures.illuminatedField / 2 / t.design.focalLength) * 180 / M_PI;
    const double diagonalEdge = std::atan(t.figures.diagonalField / 2 / t.design.focalLength) * 180 / M_PI;
    const double angles[] = {0, 0.7 * edge, 1.2 * edge};
    ASSERT_LT(angles[2], diagonalEdge) << "inside what the diagonal alone would light";
    const std::vector<AngleCounts> counts = Study(t, angles);
    EXPECT_NEAR(counts[1].directEyepiece, counts[0].directEyepiece, 2) << "well inside the field: all of it";
    EXPECT_LT(counts[2].directEyepiece, counts[0].directEyepiece - 10) << "beyond it the drawtube cuts the light";
}

TEST_F(DesignedFiguresInLight, TheWarnedLossesAreTheLightTheStudyMisses)
{
    struct Case {
        const char* keys;
        const char* reference; // the same telescope without the fault
        const char* code;
    };
    // 200/1000 with a 30 mm diagonal: the centre's rows of the primary from -81.1 to +84.0 mm reach
    // it, less its 30 mm shadow: 135.1 of 170 mm, a loss of 20.6 %.
    // 250/1250 with a 40 mm baffle into 23.75 mm of clearance: 2 * 16.25 mm of the 250 - 53 mm: 16.5 %.
    const Case cases[] = {
        {"aperture=200,focal-length=1000,diagonal=30", nullptr, "diagonal-undersized"},
        {"aperture=250,focal-length=1250,baffles=500:40", "aperture=250,focal-length=1250", "baffle-in-beam"},
    };
    const double angles[] = {0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const DesignedTelescope t = Design(c.keys);
        ASSERT_EQ(t.warnings.size(), 1u);
        EXPECT_STREQ(t.warnings[0].code, c.code);
        const double direct = Study(t, angles)[0].directEyepiece;
        if (c.reference) {
            const double open = Study(Design(c.reference), angles)[0].directEyepiece;
            const double cut = BaffleCut(t.design, t.figures, t.design.baffles[0], 0);
            EXPECT_NEAR(cut, 32.5 / 197, 1e-12);
            EXPECT_NEAR(direct, open * (1 - cut), kRowsOfSlack);
        } else {
            const double open = (t.design.aperture - t.design.diagonal) * t.layout.scale;
            const double loss = CentreLossAtDiagonal(t.design, t.figures);
            EXPECT_NEAR(loss, 1 - (1000 * 16.5 / 196.5 + 1000 * 13.5 / 166.5 - 30) / 170, 1e-12);
            // Each edge of the diagonal is drawn to the nearest row, up to half a row off, and moves
            // the row of the primary it catches f / L times as much.
            const double slack = 2 * 0.5 * t.design.focalLength / t.figures.diagonalToFocus + 1;
            EXPECT_NEAR(direct, open * (1 - loss), slack);
        }
    }
}
