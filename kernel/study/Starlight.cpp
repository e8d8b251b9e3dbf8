// Tracing starlight row by row with the press's own tracer, so that it draws and counts as a press does.
#include "kernel/study/Starlight.h"

#include "kernel/study/StrayLightStudy.h"
#include "kernel/trace/RayFate.h"
#include "kernel/trace/TracePress.h"

TracedRays TraceStarlight(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance,
                          const Entrance& entrance, const EyepieceView& eyepiece, const StarlightInput& input)
{
    TracedRays rays;
    ExactScatter exact(MarchOnPlane(plane, primary), eyepiece);
    const int every = input.every > 0 ? input.every : 1;
    for (int row = entrance.top; row <= entrance.bottom; row += every) {
        const auto ray = StudyMainRay(entrance, row, input.angleDeg);
        if (!ray)
            continue;
        const std::size_t main = rays.size();
        TraceMain(plane, primary, reflectance, ray->x, ray->y, ray->dx, ray->dy, RaySource::StarlightMain, true, rays, &exact);
        const TracedRay& traced = rays[main];
        PixelPoint last{};
        if (traced.Drawn())
            last = {static_cast<std::int32_t>(traced.vertices.back().x), static_cast<std::int32_t>(traced.vertices.back().y)};
        // The eye takes the light there: a direct ray sends no fan, as in the study.
        if (FateOf(traced.march, last, eyepiece.rect).kind == FateKind::Eyepiece) {
            rays.erase(rays.begin() + static_cast<std::ptrdiff_t>(main) + 1, rays.end());
            continue;
        }
    }
    return rays;
}
