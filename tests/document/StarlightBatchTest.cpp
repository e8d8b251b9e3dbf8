// Starlight on the batch march and many threads gives the rays of the press's own tracer, ray for
// ray: the same order, vertices, pens, weights and shares, on the built-in and a designed telescope.
#include "document/designer/DesignKeys.h"
#include "document/designer/Designer.h"
#include "document/scenefile/Scene.h"
#include "document/scenefile/StudyPlaces.h"
#include "kernel/study/Starlight.h"
#include "kernel/trace/MaterialBytes.h"
#include "tests/support/TestPlane.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

struct Telescope {
    ScenePlane plane;
    ScenePrimary primary;
    Entrance entrance;
    EyepieceView eyepiece;
};

// A cone narrower than the tube's light, so that some rays land on the eyepiece unaccepted.
EyepieceView NarrowView(ScenePlane plane, const PixelRect& rect)
{
    EyepieceView view{rect, 10 * std::numbers::pi / 180};
    FindDrawtubeAxis(view, [&](int x, int y) { return MaterialBytes::Compact(plane[x][y]) == mcFree; });
    return view;
}

const Telescope& BuiltIn()
{
    static const TestPlane plane = TestPlane::Telescope();
    static const Telescope telescope{plane.cells(), kBuiltInPrimary, kBuiltInEntrance, NarrowView(plane.cells(), kBuiltInEyepiece)};
    return telescope;
}

const Telescope& Designed()
{
    static const TestPlane plane;
    static const Telescope telescope = [] {
        const auto design = std::get<TelescopeDesign>(ParseDesignKeys(QStringLiteral("aperture=150,focal-length=1200,primary=sphere")));
        const DesignedTelescope designed = std::get<DesignedTelescope>(DesignTelescope(design));
        const StudyPlaces places = StudyPlacesOf(designed.scene.metadata);
        FillPlane(designed.scene.picture, plane.cells());
        return Telescope{plane.cells(), places.primary, places.entrance, NarrowView(plane.cells(), places.eyepiece)};
    }();
    return telescope;
}

struct Case {
    const char* scene;
    double angle;
    int every;
    int threads;
    double reflectance;
    RayKind kind = RayKind::Scatter;
    int order = 0;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.scene << " at " << c.angle << " deg, every " << c.every << ", " << c.threads << " threads, reflectance "
         << c.reflectance << ", kind " << static_cast<int>(c.kind) << ", starlight " << c.order;
}

class StarlightBatch : public ::testing::TestWithParam<Case> {};

TEST_P(StarlightBatch, GivesThePlainTracersRaysBitForBit)
{
    const Case& c = GetParam();
    const Telescope& t = std::string(c.scene) == "built-in" ? BuiltIn() : Designed();
    const SceneReflectance reflectance{c.reflectance, {}};
    const StarlightInput input{c.angle, c.every, c.kind, c.order};
    const TracedRays plain = TraceStarlightRayByRay(t.plane, t.primary, reflectance, t.entrance, t.eyepiece, input);
    const TracedRays fast = TraceStarlightOn(t.plane, t.primary, reflectance, t.entrance, t.eyepiece, input, c.threads);
    ASSERT_EQ(fast.size(), plain.size());
    int fans = 0, scattered = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const TracedRay& a = fast[i];
        const TracedRay& b = plain[i];
        ASSERT_EQ(a.role, b.role) << i;
        EXPECT_EQ(a.march.end, b.march.end) << i;
        EXPECT_EQ(a.march.segments, b.march.segments) << i;
        EXPECT_EQ(a.march.steps, b.march.steps) << i;
        // Exact comparisons: the same arithmetic in the same order gives the same bits.
        EXPECT_EQ(a.march.x, b.march.x) << i;
        EXPECT_EQ(a.march.y, b.march.y) << i;
        EXPECT_EQ(a.march.dx, b.march.dx) << i;
        EXPECT_EQ(a.march.dy, b.march.dy) << i;
        ASSERT_EQ(a.vertices.size(), b.vertices.size()) << i;
        for (std::size_t v = 0; v < a.vertices.size(); ++v) {
            EXPECT_EQ(a.vertices[v].x, b.vertices[v].x) << i << " vertex " << v;
            EXPECT_EQ(a.vertices[v].y, b.vertices[v].y) << i << " vertex " << v;
        }
        EXPECT_EQ(a.source, b.source) << i;
        EXPECT_EQ(a.weight, b.weight) << i;
        EXPECT_EQ(a.scattered, b.scattered) << i;
        EXPECT_EQ(a.accepted, b.accepted) << i;
        EXPECT_EQ(a.starlight, c.order) << i;
        EXPECT_EQ(b.starlight, c.order) << i;
        fans += a.role == RayRole::Secondary;
        scattered += a.scattered.eyepiece > 0;
    }
    // Each scatter case holds fans, so that their order and weights are compared and not only the
    // mains; the other kinds trace none, but their mains carry the same shares.
    if (c.kind == RayKind::Scatter)
        EXPECT_GT(fans, 0);
    else
        EXPECT_EQ(fans, 0);
    if (c.reflectance > 0 && c.every == 1) {
        EXPECT_GT(scattered, 0);
    }
}

// Axial light (most of it direct), slightly and steeply off axis, every row and sparse rows, one
// thread, a few and one per core; a black tube as well as a grey one.
INSTANTIATE_TEST_SUITE_P(Cases, StarlightBatch,
                         ::testing::Values(Case{"built-in", 0, 1, 0, 0.05}, Case{"built-in", 0.3, 1, 1, 0.05},
                                           Case{"built-in", -2, 1, 3, 0.05}, Case{"built-in", 7.5, 3, 0, 0.05},
                                           Case{"built-in", -15, 1, 5, 1}, Case{"built-in", 60, 2, 0, 0.05},
                                           Case{"built-in", 0, 1000, 2, 0.05}, Case{"built-in", 1, 1, 0, 0},
                                           Case{"designed", 0, 1, 0, 0.05}, Case{"designed", 0.5, 1, 1, 0.05},
                                           Case{"designed", -3, 2, 4, 0.3}, Case{"designed", 12, 1, 0, 0.05},
                                           Case{"built-in", 0, 1, 0, 0.05, RayKind::Single, 3},
                                           Case{"designed", 0.5, 1, 1, 0.05, RayKind::Parallel, 1}));

} // namespace
