// Tracing a press into rays, in the order the window's tracers draw them, each with its source.
#include "kernel/trace/TracePress.h"

#include "kernel/trace/FanWeights.h"
#include "kernel/trace/MaterialBytes.h"
#include "kernel/trace/RayFate.h"
#include "kernel/trace/ScatterFan.h"
#include "kernel/trace/ScatterFanTable.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The path is only the march's working buffer: its written vertices are copied into the new ray,
// three segments giving four vertices when drawn and three when abandoned. The weight stays at its
// default of 1 until TraceMain gives a fan ray its own.
void Append(RayRole role, const MarchResult& march, const RayPath& path, RaySource source, TracedRays& into)
{
    const int count = march.Drawn() ? march.segments + 1 : march.segments;
    TracedRay& ray = into.emplace_back(TracedRay{role, march, {}, source});
    ray.vertices.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        ray.vertices.push_back({path.xs[i], path.ys[i]});
}

} // namespace

void TraceSecondary(ScenePlane plane, const ScenePrimary& primary, double x, double y, double dx, double dy, RaySource source,
                    TracedRays& into)
{
    RayPath path;
    const MarchResult march = MarchRay(plane, primary, x, y, dx, dy, kSecondaryVertexCap, path);
    Append(RayRole::Secondary, march, path, source, into);
}

namespace {

// What TraceMain gives a main ray by `exact`, from the ray's own march and last vertex.
void Weigh(ScenePlane plane, const SceneReflectance& reflectance, const MarchResult& march, PixelPoint last, bool fan,
           ExactScatter& exact, TracedRay& main)
{
    // Acceptance is settled before the early return below, so a main ray that sent no fan gets it
    // too.
    const bool onEyepiece = FateOf(march, last, exact.View().rect).kind == FateKind::Eyepiece;
    main.accepted = onEyepiece && exact.View().Accepts(march.dx, march.dy);
    // A fan from the eyepiece is drawn, but the eye has taken that light already.
    if (!fan || march.end != RayEnd::Absorbed || onEyepiece)
        return;
    // The same normal estimate as TraceMain's for the fan weights, from the same march and the
    // same test for free pixels, so both shares rest on one wall direction.
    const WallNormal normal = EstimateWallNormal(march.x, march.y, march.dx, march.dy, [&](int px, int py) {
        return MaterialBytes::Compact(plane[px][py]) == mcFree;
    });
    main.scattered = exact.OfFan(march.x, march.y, march.dx, march.dy, normal,
                                 reflectance.At(static_cast<int>(march.x), static_cast<int>(march.y)));
}

} // namespace

void TraceMain(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance, double x, double y, double dx,
               double dy, RaySource source, bool fan, TracedRays& into, ExactScatter* exact)
{
    RayPath path;
    const MarchResult march = MarchRay(plane, primary, x, y, dx, dy, kMainVertexCap, path);
    // Room for the fan at once: 126 rays appended one by one would move the list seven times. A
    // list that already holds many rays grows by doubling, or a list of many fans would be moved
    // whole at every one.
    if (fan && march.end == RayEnd::Absorbed) {
        const std::size_t needed = into.size() + 1 + ScatterFanTable::kRays;
        // From an empty list the first fan reserves 127, the second max(254, 254) = 254, the third
        // max(381, 508) = 508, if reserve gives just what is asked.
        if (needed > into.capacity())
            into.reserve(std::max(needed, 2 * into.capacity()));
    }
    Append(RayRole::Main, march, path, source, into);
    // An index, since it stays right even if appending the fan moves the list, where a reference
    // would dangle.
    const std::size_t mainAt = into.size() - 1;
    if (fan && march.end == RayEnd::Absorbed) {
        // Weights are matched to rays by position from here, so ForEachFanRay and FanWeights must
        // go through the fan in the same order, with nothing else appended in between.
        const std::size_t first = into.size();
        ForEachFanRay(march.x, march.y, march.dx, march.dy, [&](double fx0, double fy0, double fx, double fy) {
            TraceSecondary(plane, primary, fx0, fy0, fx, fy, FanSourceOf(source), into);
        });
        // Built at the first fan and shared by all later calls; the language makes this first
        // construction happen once even with several threads.
        static const ScatterFanTable table;
        const WallNormal normal = EstimateWallNormal(march.x, march.y, march.dx, march.dy, [&](int px, int py) {
            return MaterialBytes::Compact(plane[px][py]) == mcFree;
        });
        const auto weights = FanWeights(table, reflectance.At(static_cast<int>(march.x), static_cast<int>(march.y)), normal,
                                        march.dx, march.dy);
        for (std::size_t i = 0; i < weights.size(); ++i)
            into[first + i].weight = weights[i];
    }
    // Each fan ray marched into a path of its own, so `path` still holds the main ray's vertices
    // here.
    if (exact)
        Weigh(plane, reflectance, march, LastVertex(march, path), fan, *exact, into[mainAt]);
}

void TraceBeam(ScenePlane plane, const ScenePrimary& primary, double startX, double startY, double dx, double dy, TracedRays& into)
{
    // (dy, -dx) is the direction turned by a right angle, and its unit length makes k a distance
    // in pixels. From (100, 200) along (1, 0), k = -50 starts at (100, 250) and k = 40 at (100,
    // 160).
    for (int k = -50; k < 50; k += 10) {
        const double x = startX + k * dy;
        const double y = startY - k * dx;
        // Tested ray by ray, so a beam near the edge loses only its outer rays: from y = 20 along
        // (1, 0), k = 20 starts at y = 0 and is kept, while 30 and 40 are skipped.
        if (x >= 0 && y >= 0 && x < 1000 && y < 700)
            TraceSecondary(plane, primary, x, y, dx, dy, RaySource::Beam, into);
    }
}

void WeighMains(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance, const EyepieceView& eyepiece,
                TracedRays& rays)
{
    ExactScatter exact(MarchOnPlane(plane, primary), eyepiece);
    for (std::size_t i = 0; i < rays.size(); ++i) {
        TracedRay& main = rays[i];
        if (main.role != RayRole::Main)
            continue;
        // The secondary rays up to the next main ray belong to this one, which relies on the list
        // still being in tracing order.
        std::size_t end = i + 1;
        while (end < rays.size() && rays[end].role == RayRole::Secondary)
            ++end;
        // The path is gone by now, so the last pixel is read back from the stored vertices; only a
        // drawn ray is asked for one.
        const PixelPoint last = main.Drawn() ? PixelPoint{static_cast<std::int32_t>(main.vertices.back().x),
                                                          static_cast<std::int32_t>(main.vertices.back().y)}
                                             : PixelPoint{};
        // A fan is told by its count: a main ray at 0 with its fan has end = 127, and 127 - 0 - 1
        // = 126. A beam adds at most ten rays, so it is not taken for one.
        Weigh(plane, reflectance, main.march, last, end - i - 1 == ScatterFanTable::kRays, exact, main);
    }
}

TracedPress TracePress(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance, const PressInput& press,
                       TStartPoint start, const EyepieceView* eyepiece)
{
    TracedPress traced{{}, start};
    if (press.role == MouseRole::Start) {
        // The bounds test must come first, as it guards the plane's indexing. A refused start
        // leaves startAfter alone, and the press goes on to fire from the old start.
        if (InsidePlane(press.x, press.y) && plane[press.x][press.y] == mcFree)
            traced.startAfter = {static_cast<double>(press.x), static_cast<double>(press.y)};
        else
            traced.startRefused = true;
    }
    const TStartPoint from = traced.startAfter;
    double dx = press.x - from.x;
    double dy = press.y - from.y;
    // An accepted start press ends here, since it now aims from its own pixel. This also keeps the
    // zero length out of the division below.
    if (press.x == from.x && press.y == from.y)
        return traced;
    const double length = std::sqrt(dx * dx + dy * dy);
    dx = dx / length;
    dy = dy / length;
    // Held here so that it outlives the TraceMain call, which gets only a pointer; without an
    // eyepiece that is null and nothing is weighed.
    std::optional<ExactScatter> exact;
    if (eyepiece)
        exact.emplace(MarchOnPlane(plane, primary), *eyepiece);
    TraceMain(plane, primary, reflectance, from.x, from.y, dx, dy, RaySource::PressMain, press.kind == RayKind::Scatter,
              traced.rays, exact ? &*exact : nullptr);
    // This needs the direction normalised above, and comes after TraceMain so that the main ray
    // stays ahead of its beam.
    if (press.kind == RayKind::Parallel)
        TraceBeam(plane, primary, from.x, from.y, dx, dy, traced.rays);
    return traced;
}
