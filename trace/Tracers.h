// The two ray tracers. Both march a ray from (x, y) by the step vector (dx, dy) through PlaneB
// and, if it ends, draw its path on the drawing layer with the pen of `colourKind`
// (0 black, 1 red, 2 blue, other: the colour stays) and `penWidth`.
#pragma once

// Vertex cap 50. Used for every blue ray.
void TraceSecondaryRay(double x, double y, double dx, double dy, int colourKind, int penWidth);

// Vertex cap 90; where a wall absorbs the ray while the scatter kind is chosen, it then sends
// out the scatter fan.
void TraceMainRay(double x, double y, double dx, double dy, int colourKind, int penWidth);
