// The two ray tracers. Both march a ray from (x, y) by the step vector (dx, dy) through PlaneB
// and, if it ends, draw its path on the drawing layer with the pen of `colourKind`
// (0 black, 1 red, 2 blue, other: the colour stays) and `penWidth`; the fan a main ray sends is
// drawn in its own pen (RayPens.h).
#pragma once

#include "kernel/trace/TracedRays.h"

#include <span>

class TCanvas;

// Vertex cap 50. Used for every blue ray.
void TraceSecondaryRay(double x, double y, double dx, double dy, int colourKind, int penWidth);

// Vertex cap 90; with `fan` (the scatter kind), where a wall absorbs the ray it then sends out
// the scatter fan.
void TraceMainRay(double x, double y, double dx, double dy, int colourKind, int penWidth, bool fan);

// Draws one step's traced rays in paint order (PaintOrder.h): each ray's pen, by its source, set in
// turn, and the path of each ray that ended. The canvas keeps the last pen set.
void DrawTracedRays(TCanvas& canvas, std::span<const TracedRay> rays);
