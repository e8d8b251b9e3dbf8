// The marching position shared by the tracers. Units are pixels, x right, y down.
#pragma once

#include <cstdint>

struct TRayPos {
    double x = 0, y = 0;
};
struct TRayPixel {
    std::int32_t x = 0, y = 0;
};

// Written by every step of every ray; a nested ray overwrites them, so callers keep copies.
extern TRayPos RayPos;
// RayPos truncated toward zero.
extern TRayPixel RayPixel;
