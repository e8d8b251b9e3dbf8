// Marching one ray through a plane, one step vector at a time, without drawing anything.
#pragma once

#include "kernel/scene/ScenePlane.h"
#include "kernel/scene/ScenePrimary.h"
#include "kernel/trace/RayPath.h"

enum class RayEnd {
    LeftPicture,     // the step reached a pixel outside 0..999 x 0..699
    Absorbed,        // the step reached an mcAbsorber pixel
    VertexCapPassed, // abandoned: too many mirror events
    StepCapReached,  // abandoned: 3000 steps without an end
};

struct MarchResult {
    RayEnd end;
    // Segments to draw: vertices 0 .. segments of the path. Meaningful only for a drawn ray.
    int segments;
    // Position reached by the last step, and the step vector as the mirrors left it.
    double x, y;
    double dx, dy;
    // Steps taken, the last one included.
    int steps;

    bool Drawn() const { return end == RayEnd::LeftPicture || end == RayEnd::Absorbed; }
};

constexpr int kStepCap = 3000;
constexpr int kSecondaryVertexCap = 50;
constexpr int kMainVertexCap = 90;

// Marches from (x, y) by (dx, dy) per step over `plane`, its concave mirror reflecting by `primary`, writing RayPos and RayPixel on every
// step and the vertices into `path`. The ray is abandoned on the first step on which more than
// `vertexCap` vertices stand in the path (vertexCap < 99). Reads the plane only inside its bounds.
MarchResult MarchRay(ScenePlane plane, const ScenePrimary& primary, double x, double y, double dx, double dy,
                     int vertexCap, RayPath& path);
