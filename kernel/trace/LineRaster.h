// The pixels a canvas line covers, shared by the canvas and whatever counts what it drew; free of Qt.
#pragma once

#include <algorithm>
#include <cstdlib>

// Bresenham from `from` towards `to`, one pixel per step of the major axis, the end pixel left
// out; a wide pen widens each pixel across the major axis (flat ends). Calls put(x, y) for each
// pixel, unclipped.
//
// The major axis moves on every step, so each half tests only whether the minor axis moves too,
// without a branch: on a fan of many slopes that test is the walk's only unpredictable one.
struct LinePoint {
    int x, y;
};

template <class Put>
void ForEachLinePixel(LinePoint from, LinePoint to, int width, Put&& put)
{
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int sx = to.x > from.x ? 1 : -1;
    const int sy = to.y > from.y ? 1 : -1;
    const int across = -(width / 2);
    int px = from.x;
    int py = from.y;
    int error = dx - dy;
    if (dx >= dy) {
        for (int steps = dx; steps > 0; --steps) {
            if (width == 1) {
                put(px, py);
            } else {
                for (int k = across; k < across + width; ++k)
                    put(px, py + k);
            }
            const bool minor = 2 * error < dx;
            error += (minor ? dx : 0) - dy;
            px += sx;
            py += minor ? sy : 0;
        }
    } else {
        for (int steps = dy; steps > 0; --steps) {
            if (width == 1) {
                put(px, py);
            } else {
                for (int k = across; k < across + width; ++k)
                    put(px + k, py);
            }
            const bool minor = 2 * error > -dy;
            error += dx - (minor ? dy : 0);
            px += minor ? sx : 0;
            py += sy;
        }
    }
}
