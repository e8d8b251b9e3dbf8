// Starlight: the scene's whole entrance filled with parallel light at one angle, traced as rays to draw.
#pragma once

#include "kernel/scene/ScenePrimary.h"
#include "kernel/scene/SceneReflectance.h"
#include "kernel/scene/SceneRegions.h"
#include "kernel/trace/TracePress.h"
#include "kernel/trace/TracedRays.h"

#include <optional>

// The light of a star at `angleDeg` (degrees, positive travelling downwards on screen), one main
// ray on every `every`-th row of the entrance from its top row on (every >= 1). Only the scatter
// kind sends fans from the walls; `order` says which starlight it is among those the layer shows
// (0 the first since the layer was last made whole), and its rays carry it.
struct StarlightInput {
    double angleDeg = 0;
    int every = 1;
    RayKind kind = RayKind::Scatter;
    int order = 0;
    friend bool operator==(const StarlightInput&, const StarlightInput&) = default;
};

// The starlight's rays in drawing order: for each chosen row the main ray exactly as the study
// sends it (StudyMainRay, vertex cap 90), then, where a wall
// other than the eyepiece absorbs it, its fan of secondary rays (vertex cap 50) carrying their
// FanWeights shares: main, fan, main, fan … so each fan ray belongs to the main just before it.
// The mains are of RaySource::StarlightMain, their fans of RaySource::StarlightFan, all of
// starlight `input.order`. A kind other than scatter traces no fans, but each main still carries
// the share its fan would have sent, so that the figures do not depend on what is drawn.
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
