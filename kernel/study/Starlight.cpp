// Tracing starlight row by row with the press's own tracer, so that it draws and counts as a press does.
#include "kernel/study/Starlight.h"

#include "kernel/study/RowShare.h"
#include "kernel/study/StrayLightStudy.h"
#include "kernel/trace/MaterialBytes.h"
#include "kernel/trace/RayFate.h"
#include "kernel/trace/ScatterShareCache.h"
#include "kernel/trace/TracePress.h"

TracedRays TraceStarlight(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance,
                          const Entrance& entrance, const EyepieceView& eyepiece, const StarlightInput& input)
{
    TracedRays rays;
    // Eight main rays a row and the shares from where they end: marched side by side, as the study
    // marches them (the same results, bit for bit, and the shared position left alone).
    const MaterialBytes bytes(plane);
    ScatterShareCache shares;
    ExactScatter exact(MarchOnBytes(bytes, primary), eyepiece, &shares);
    const MarchMany march = MarchOnBytes(bytes, primary);
    const auto open = [&](int px, int py) { return MaterialBytes::Compact(plane[px][py]) == mcFree; };
    std::vector<BatchRay> subs;
    std::vector<BatchOutcome> subOut;
    const int every = input.every > 0 ? input.every : 1;
    for (int row = entrance.top; row <= entrance.bottom; row += every) {
        const auto ray = StudyMainRay(entrance, row, input.angleDeg);
        if (!ray)
            continue;
        const std::size_t main = rays.size();
        TraceMain(plane, primary, reflectance, ray->x, ray->y, ray->dx, ray->dy, kStarlightMainPenColour, kStarlightMainPenWidth,
                  true, rays, &exact);
        TracedRay& traced = rays[main];
        // The row's scattered light, as the study takes it: this ray's and its other sub-rows'.
        subs.clear();
        for (int k = 1; k < kSubRows; ++k)
            if (const auto sub = StudyMainRay(entrance, row + SubRowOffset(k), input.angleDeg))
                subs.push_back({sub->x, sub->y, sub->dx, sub->dy, kMainVertexCap});
        subOut.resize(subs.size());
        march(subs, subOut);
        ScatterShare rowShare = SubRowPart(traced.scattered);
        for (const BatchOutcome& o : subOut) {
            const ScatterShare part = SubRowPart(MainScatter(o.march, FateOf(o.march, o.last, eyepiece.rect).kind, reflectance, exact, open));
            rowShare.eyepiece += part.eyepiece;
            rowShare.accepted += part.accepted;
        }
        traced.scattered = rowShare;
        PixelPoint last{};
        if (traced.Drawn())
            last = {static_cast<std::int32_t>(traced.vertices.back().x), static_cast<std::int32_t>(traced.vertices.back().y)};
        // The eye takes the light there: a direct ray sends no fan, as in the study.
        if (FateOf(traced.march, last, eyepiece.rect).kind == FateKind::Eyepiece) {
            rays.erase(rays.begin() + static_cast<std::ptrdiff_t>(main) + 1, rays.end());
            continue;
        }
        for (std::size_t i = main + 1; i < rays.size(); ++i) {
            rays[i].penColour = kStarlightFanPenColour;
            rays[i].penWidth = kStarlightFanPenWidth;
        }
    }
    return rays;
}
