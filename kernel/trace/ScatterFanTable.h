// The scatter fan with its 126 cosines and sines worked out once: the same rays as ForEachFanRay,
// bit for bit, for callers that send many fans.
#pragma once

#include "kernel/trace/ScatterFan.h"

#include <array>
#include <cmath>

class ScatterFanTable {
public:
    static constexpr int kRays = 126;

    // The angles by the fan's own loop, so each one is the very double that loop reaches.
    ScatterFanTable()
    {
        int i = 0;
        for (double theta = kFanFirstAngle; theta < kFanAngleBound; theta += kFanAngleStep, ++i) {
            cos_[i] = std::cos(theta);
            sin_[i] = std::sin(theta);
        }
    }

    // As ForEachFanRay, with the same products and sums in the same order.
    template <class Ray>
    void ForEachRay(double qx, double qy, double dx, double dy, Ray&& ray) const
    {
        for (int i = 0; i < kRays; ++i) {
            double t = cos_[i] * dx;
            const double fx = t - sin_[i] * dy;
            t = sin_[i] * dx;
            const double fy = cos_[i] * dy + t;
            ray(qx - dx, qy - dy, fx, fy);
        }
    }

private:
    std::array<double, kRays> cos_{}, sin_{};
};
