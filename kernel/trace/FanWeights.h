// What each ray of the scatter fan carries: the wall's reflectance spread by Lambert's cosine law.
#pragma once

#include "kernel/scene/ScenePlane.h"
#include "kernel/trace/ScatterFanTable.h"

#include <array>
#include <cmath>
#include <cstdint>

struct WallNormal {
    double x, y; // unit length, pointing out of the wall
};

// The wall's outward normal where a ray's step (dx, dy), of length at most 1, took it to (qx, qy)
// on a wall pixel from the pixel it stood on before. `open(x, y)` says whether a pixel lets rays
// pass; it is asked only about pixels inside the picture.
//
// The open pixels of the 5 x 5 window about the wall pixel that the ray's pixel reaches, through
// open pixels sharing an edge and without leaving the window, each pull the normal towards them
// by their offset; the sum, made unit, is the normal. Only the ray's side counts, so a wall one
// pixel thin, open on both sides, still faces the ray. On a straight horizontal or vertical wall
// the offsets cancel along the wall and the normal is exactly (0, +-1) or (+-1, 0); on a 45 degree
// staircase or at a corner it bisects. Where nothing of the ray's side shows (it came from a
// mirror pixel) or the sum does not face the ray, the wall is taken to face it: (-dx, -dy).
template <class Open>
WallNormal EstimateWallNormal(double qx, double qy, double dx, double dy, Open&& open)
{
    constexpr int r = 2, n = 2 * r + 1;
    const int px = static_cast<int>(qx), py = static_cast<int>(qy);
    const int bx = static_cast<int>(qx - dx) - px, by = static_cast<int>(qy - dy) - py;
    const auto isOpen = [&](int ox, int oy) {
        const int x = px + ox, y = py + oy;
        return x >= 0 && x < kPlaneWidth && y >= 0 && y < kPlaneHeight && open(x, y);
    };
    bool reached[n][n] = {};
    int stack[n * n][2];
    int top = 0;
    double sx = 0, sy = 0;
    if (bx >= -r && bx <= r && by >= -r && by <= r && isOpen(bx, by)) {
        reached[bx + r][by + r] = true;
        stack[top][0] = bx;
        stack[top][1] = by;
        ++top;
    }
    while (top > 0) {
        --top;
        const int ox = stack[top][0], oy = stack[top][1];
        sx += ox;
        sy += oy;
        constexpr int sides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : sides) {
            const int nx = ox + s[0], ny = oy + s[1];
            if (nx < -r || nx > r || ny < -r || ny > r || reached[nx + r][ny + r] || !isOpen(nx, ny))
                continue;
            reached[nx + r][ny + r] = true;
            stack[top][0] = nx;
            stack[top][1] = ny;
            ++top;
        }
    }
    if (sx * -dx + sy * -dy <= 0) {
        sx = -dx;
        sy = -dy;
    }
    const double length = std::sqrt(sx * sx + sy * sy);
    return {sx / length, sy / length};
}

// The light each fan ray of ScatterFanTable's order carries, as a share of its parent's:
// w_i = rho * max(0, cos t_i) / sum_j max(0, cos t_j), t_i the angle between ray i and the normal.
// They add up to rho (to rounding); rays into the wall carry 0.
std::array<double, ScatterFanTable::kRays> FanWeights(const ScatterFanTable& fan, double rho, WallNormal normal, double dx,
                                                      double dy);
