// What tracing returns instead of drawing: each ray's march, its vertices and the pen that draws it.
#pragma once

#include "kernel/scene/SceneReflectance.h"
#include "kernel/trace/ExactScatter.h"
#include "kernel/trace/RayMarch.h"
#include "kernel/trace/RayPath.h"

#include <cstdint>
#include <vector>

enum class RayRole { Main, Secondary };

struct RayVertex {
    double x, y;
};

// A marched ray, drawn or abandoned. `vertices` are those the march wrote: 0 .. march.segments for
// a drawn ray, 0 .. segments-1 for an abandoned one. The pen is the one a tracer draws it with
// (colour 0x00BBGGRR, width in pixels). `weight` is the share of the press's light it carries: 1
// for the main ray and each beam ray, its FanWeights share of the main ray's for a fan ray.
struct TracedRay {
    RayRole role;
    MarchResult march;
    std::vector<RayVertex> vertices;
    std::uint32_t penColour;
    int penWidth;
    double weight = 1;
    // A main ray traced with an ExactScatter: what its wall scattered into the eyepiece over every
    // direction, as a share of its light (nothing when it reached the eyepiece itself or sent no
    // fan), and whether it reached the eyepiece within its cone.
    ScatterShare scattered{};
    bool accepted = false;
    bool Drawn() const { return march.Drawn(); }
};

using TracedRays = std::vector<TracedRay>;

// The pens of the tracers: the main ray red and 2 wide, fan and beam rays blue and 1 wide.
constexpr std::uint32_t kMainPenColour = 0x0000FF;
constexpr int kMainPenWidth = 2;
constexpr std::uint32_t kSecondaryPenColour = 0xFF0000;
constexpr int kSecondaryPenWidth = 1;

// Marches a secondary ray (vertex cap 50) from (x, y) by (dx, dy) through `plane`, whose concave
// mirror reflects by `primary`, and appends it.
void TraceSecondary(ScenePlane plane, const ScenePrimary& primary, double x, double y, double dx, double dy, std::uint32_t penColour,
                    int penWidth, TracedRays& into);

// Marches a main ray (vertex cap 90) and appends it; with `fan`, where a wall absorbs it, the 126
// rays of the scatter fan follow it, each a secondary ray in the secondary pen carrying its share
// of the wall's reflectance by `reflectance`. With `exact` the main ray gets its `accepted` and,
// where it sent a fan from a wall other than the eyepiece, its exact `scattered` share.
void TraceMain(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance, double x, double y, double dx,
               double dy, std::uint32_t penColour, int penWidth, bool fan, TracedRays& into, ExactScatter* exact = nullptr);

// The beam of the parallel kind: ten secondary rays at offsets -50, -40, ... 40 pixels across the
// unit direction (dx, dy), positive to the left of the direction of travel on screen; rays whose
// start lies outside the picture are skipped.
void TraceBeam(ScenePlane plane, const ScenePrimary& primary, double startX, double startY, double dx, double dy, TracedRays& into);
