// Starlight: the scene's whole entrance filled with parallel light at one angle, traced as rays to draw.
#pragma once

#include "kernel/scene/ScenePrimary.h"
#include "kernel/scene/SceneReflectance.h"
#include "kernel/scene/SceneRegions.h"
#include "kernel/trace/TracedRays.h"

#include <cstdint>
#include <optional>

// The light of a star at `angleDeg` (degrees, positive travelling downwards on screen), one main
// ray on every `every`-th row of the entrance from its top row on (every >= 1).
struct StarlightInput {
    double angleDeg = 0;
    int every = 1;
    friend bool operator==(const StarlightInput&, const StarlightInput&) = default;
};

// With a ray on every row a red line two pixels wide would paint the entrance solid, and the
// thousands of fan rays drawn after their mains would hide them: the mains are drawn one pixel
// wide in a red of their own, the fans in a pale blue, and the fans are painted beneath the mains
// (ForEachInPaintOrder), so that the light's way stays readable above its scatter.
constexpr std::uint32_t kStarlightMainPenColour = 0x0000E0; // 0x00BBGGRR: (224, 0, 0)
constexpr int kStarlightMainPenWidth = 1;
constexpr std::uint32_t kStarlightFanPenColour = 0xFFD2AA; // (170, 210, 255)
constexpr int kStarlightFanPenWidth = 1;

inline bool InStarlightPen(const TracedRay& ray)
{
    return ray.role == RayRole::Main ? ray.penColour == kStarlightMainPenColour && ray.penWidth == kStarlightMainPenWidth
                                     : ray.penColour == kStarlightFanPenColour && ray.penWidth == kStarlightFanPenWidth;
}

// Hands `rays` (one step's) to `use` in the order they are painted: as they come, except that in
// each run of a starlight's rays (told by their pens) the fans come first and the mains after.
template <class Use>
void ForEachInPaintOrder(const TracedRays& rays, Use&& use)
{
    for (std::size_t i = 0; i < rays.size();) {
        if (!InStarlightPen(rays[i])) {
            use(rays[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < rays.size() && InStarlightPen(rays[end]))
            ++end;
        for (std::size_t j = i; j < end; ++j)
            if (rays[j].role != RayRole::Main)
                use(rays[j]);
        for (std::size_t j = i; j < end; ++j)
            if (rays[j].role == RayRole::Main)
                use(rays[j]);
        i = end;
    }
}

// The starlight's rays in drawing order: for each chosen row the main ray exactly as the study
// sends it (StudyMainRay, vertex cap 90), then, where a wall
// other than the eyepiece absorbs it, its fan of secondary rays (vertex cap 50) carrying their
// FanWeights shares: main, fan, main, fan … so each fan ray belongs to the main just before it.
// Each main ray carries its acceptance (TraceMain with an ExactScatter) and its row's exact
// scattered share, over the row's sub-rows as the study takes it (RowShare). With every row the share of the mains' light reaching the eyepiece (each main one
// unit, plus its scattered share) is the study's direct_share + scattered_share at that angle.
TracedRays TraceStarlight(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance,
                          const Entrance& entrance, const EyepieceView& eyepiece, const StarlightInput& input);

// The same rays on `threads` threads (0: one per core, at most kMaxStudyThreads), marched with
// the batch march; the rays do not depend on the number of threads.
TracedRays TraceStarlightOn(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance,
                            const Entrance& entrance, const EyepieceView& eyepiece, const StarlightInput& input, int threads);

// The same rays traced one main ray after the other with the press's tracer (TraceMain and
// MarchRay), every fan marched and a direct ray's dropped: the plain way, which the batch is held to.
TracedRays TraceStarlightRayByRay(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance,
                                  const Entrance& entrance, const EyepieceView& eyepiece, const StarlightInput& input);
