// A press on the picture as data, and the rays it fires: what the window's press draws and what
// the history, the counts, the density view, the exports and the report read.
#pragma once

#include "kernel/trace/TracedRays.h"

enum class MouseRole { Start, End };
enum class RayKind { Single, Scatter, Parallel };

// The last accepted start point: whole pixel coordinates, (0, 0) until the first one.
struct TStartPoint {
    double x = 0, y = 0;
    friend bool operator==(const TStartPoint&, const TStartPoint&) = default;
};

// A press at (x, y), with the role and the ray kind in force when it came.
struct PressInput {
    int x, y;
    MouseRole role;
    RayKind kind;
    friend bool operator==(const PressInput&, const PressInput&) = default;
};

struct TracedPress {
    TracedRays rays;          // in drawing order: the main ray, then its fan or its beam
    TStartPoint startAfter;   // the start point the next press aims from
    bool startRefused = false; // a start press on anything but free space (it still aims from the old start)
};

// The press on `plane` (its concave mirror reflecting by `primary`, its walls scattering by `reflectance`), aimed from `start`: a start press on free space takes its pixel as the
// start point and fires nothing; any other press fires a main ray from the start point towards
// the pressed pixel (none when they are the same), by its kind with a fan or a beam. With
// `eyepiece` the main ray carries its exact scattered share and its acceptance (see TraceMain).
TracedPress TracePress(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance, const PressInput& press,
                       TStartPoint start, const EyepieceView* eyepiece = nullptr);

// Gives the main rays of `rays` (traced on `plane` without a view) their `accepted` and exact
// `scattered` share by `eyepiece`, as TracePress with it would have: the same values, bit for bit.
void WeighMains(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance, const EyepieceView& eyepiece,
                TracedRays& rays);
