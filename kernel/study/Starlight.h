// Starlight: the scene's whole entrance filled with parallel light at one angle, traced as rays to draw.
#pragma once

#include "kernel/scene/ScenePrimary.h"
#include "kernel/scene/SceneReflectance.h"
#include "kernel/scene/SceneRegions.h"
#include "kernel/trace/TracedRays.h"

#include <optional>

// The light of a star at `angleDeg` (degrees, positive travelling downwards on screen), one main
// ray on every `every`-th row of the entrance from its top row on (every >= 1).
struct StarlightInput {
    double angleDeg = 0;
    int every = 1;
    friend bool operator==(const StarlightInput&, const StarlightInput&) = default;
};

// The starlight's rays in drawing order: for each chosen row the main ray exactly as the study
// sends it (StudyMainRay, vertex cap 90), then, where a wall
// other than the eyepiece absorbs it, its fan of secondary rays (vertex cap 50) carrying their
// FanWeights shares: main, fan, main, fan … so each fan ray belongs to the main just before it.
// The mains are of RaySource::StarlightMain, their fans of RaySource::StarlightFan.
// Each main ray carries its exact scattered share and its acceptance (TraceMain with an
// ExactScatter). With every row the share of the mains' light reaching the eyepiece (each main one
// unit, plus its scattered share) is the study's direct_share + scattered_share at that angle.
TracedRays TraceStarlight(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance,
                          const Entrance& entrance, const EyepieceView& eyepiece, const StarlightInput& input);
