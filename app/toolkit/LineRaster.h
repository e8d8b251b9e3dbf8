// The pixels a canvas line covers, shared by the canvas and whatever counts what it drew.
#pragma once

#include <QPoint>
#include <algorithm>
#include <cstdlib>

// Bresenham from `from` towards `to`, one pixel per step of the major axis, the end pixel left
// out; a wide pen widens each pixel across the major axis (flat ends). Calls put(x, y) for each
// pixel, unclipped.
template <class Put>
void ForEachLinePixel(QPoint from, QPoint to, int width, Put&& put)
{
    const int dx = std::abs(to.x() - from.x());
    const int dy = std::abs(to.y() - from.y());
    const int sx = to.x() > from.x() ? 1 : -1;
    const int sy = to.y() > from.y() ? 1 : -1;
    const int across = -(width / 2);
    const bool acrossIsVertical = dx >= dy;
    int px = from.x();
    int py = from.y();
    int error = dx - dy;
    for (int steps = std::max(dx, dy); steps > 0; --steps) {
        if (width == 1) {
            put(px, py);
        } else {
            for (int k = across; k < across + width; ++k)
                acrossIsVertical ? put(px, py + k) : put(px + k, py);
        }
        const int twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            px += sx;
        }
        if (twice < dx) {
            error += dx;
            py += sy;
        }
    }
}
