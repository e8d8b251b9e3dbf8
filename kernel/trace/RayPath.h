// A ray's vertex list. Vertex 0 is the start as given; later ones are whole pixel coordinates.
#pragma once

struct RayPath {
    double xs[100];
    double ys[100];
};
