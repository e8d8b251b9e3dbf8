// The fan of 126 rays that a wall sends out where it absorbs the main ray.
#pragma once

#include <cmath>

constexpr double kFanFirstAngle = 0.025;
constexpr double kFanAngleStep = 0.05;
constexpr double kFanAngleBound = 6.28318527076;

// Calls ray(x, y, fx, fy) for each fan ray: all start from (qx - dx, qy - dy), the position the
// absorbing step was taken from, with the step (dx, dy) turned by 0.025, 0.075, ... radian
// (clockwise on screen, since y points down).
template <class Ray>
void ForEachFanRay(double qx, double qy, double dx, double dy, Ray&& ray)
{
    for (double theta = kFanFirstAngle; theta < kFanAngleBound; theta += kFanAngleStep) {
        double t = std::cos(theta) * dx;
        const double fx = t - std::sin(theta) * dy;
        t = std::sin(theta) * dx;
        const double fy = std::cos(theta) * dy + t;
        ray(qx - dx, qy - dy, fx, fy);
    }
}
