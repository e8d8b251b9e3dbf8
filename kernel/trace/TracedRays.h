// What tracing returns instead of drawing: each ray's march, its vertices and what fired it.
#pragma once

#include "kernel/scene/SceneReflectance.h"
#include "kernel/trace/ExactScatter.h"
#include "kernel/trace/RayMarch.h"
#include "kernel/trace/RayPath.h"
#include "kernel/trace/RaySource.h"

#include <cstdint>
#include <vector>

enum class RayRole { Main, Secondary };

struct RayVertex {
    double x, y;
};

// A marched ray, drawn or abandoned. `vertices` are those the march wrote: 0 .. march.segments for
// a drawn ray, 0 .. segments-1 for an abandoned one; `source` what fired it. `weight` is the share
// of the press's light it carries: 1 for the main ray and each beam ray, its FanWeights share of
// the main ray's for a fan ray.
struct TracedRay {
    RayRole role;
    MarchResult march;
    std::vector<RayVertex> vertices;
    RaySource source;
    std::uint16_t starlight = 0; // which starlight of those shown it belongs to (StarlightInput::order); 0 for a press's
    double weight = 1;
    // A main ray traced with an ExactScatter: what its wall scattered into the eyepiece over every
    // direction, as a share of its light (nothing when it reached the eyepiece itself or sent no
    // fan), and whether it reached the eyepiece within its cone.
    ScatterShare scattered{};
    bool accepted = false;
    bool Drawn() const { return march.Drawn(); }
};

using TracedRays = std::vector<TracedRay>;

// Marches a secondary ray (vertex cap 50) from (x, y) by (dx, dy) through `plane`, whose concave
// mirror reflects by `primary`, and appends it.
void TraceSecondary(ScenePlane plane, const ScenePrimary& primary, double x, double y, double dx, double dy, RaySource source,
                    TracedRays& into);

// Marches a main ray (vertex cap 90) and appends it; with `fan`, where a wall absorbs it, the 126
// rays of the scatter fan follow it, each a secondary ray of FanSourceOf(source) carrying its share
// of the wall's reflectance by `reflectance`. With `exact` the main ray gets its `accepted` and,
// where it sent a fan from a wall other than the eyepiece, its exact `scattered` share.
void TraceMain(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance, double x, double y, double dx,
               double dy, RaySource source, bool fan, TracedRays& into, ExactScatter* exact = nullptr);

// The beam of the parallel kind: ten secondary rays at offsets -50, -40, ... 40 pixels across the
// unit direction (dx, dy), positive to the left of the direction of travel on screen; rays whose
// start lies outside the picture are skipped.
void TraceBeam(ScenePlane plane, const ScenePrimary& primary, double startX, double startY, double dx, double dy, TracedRays& into);
