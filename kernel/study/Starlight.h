// Starlight: the scene's whole entrance filled with parallel light at one angle, traced as rays to draw.
#pragma once

#include "scene/ScenePrimary.h"
#include "scene/SceneReflectance.h"
#include "scene/SceneRegions.h"
#include "trace/TracedRays.h"

#include <cstdint>
#include <optional>

// The light of a star at `angleDeg` (degrees, positive travelling downwards on screen), one main
// ray on every `every`-th row of the entrance from its top row on (every >= 1).
struct StarlightInput {
    double angleDeg = 0;
    int every = 1;
    friend bool operator==(const StarlightInput&, const StarlightInput&) = default;
};

// With a ray on every row a red line two pixels wide would paint the entrance solid and the
// thousands of fan rays would hide the mains: the mains are drawn one pixel wide in red, the fans
// in a pale blue, so that the light's way stays readable above its scatter.
constexpr std::uint32_t kStarlightMainPenColour = 0x0000FF;
constexpr int kStarlightMainPenWidth = 1;
constexpr std::uint32_t kStarlightFanPenColour = 0xFFC8A0; // 0x00BBGGRR: (160, 200, 255)
constexpr int kStarlightFanPenWidth = 1;

// The starlight's rays in drawing order: for each chosen row the main ray exactly as the study
// sends it (StudyMainRay, vertex cap 90; none for a start outside the picture), then, where a wall
// other than the eyepiece absorbs it, its fan of secondary rays (vertex cap 50) carrying their
// FanWeights shares: main, fan, main, fan … so each fan ray belongs to the main just before it.
// With every row the share of the mains' light reaching the eyepiece (each main one unit, each
// fan ray its weight) is the study's direct_share + scattered_share at that angle.
TracedRays TraceStarlight(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance,
                          const Entrance& entrance, const std::optional<PixelRect>& eyepiece, const StarlightInput& input);
