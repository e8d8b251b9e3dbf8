// The fan's cosine weights.
#include "kernel/trace/FanWeights.h"

#include <algorithm>

std::array<double, ScatterFanTable::kRays> FanWeights(const ScatterFanTable& fan, double rho, WallNormal normal, double dx,
                                                      double dy)
{
    std::array<double, ScatterFanTable::kRays> w{};
    double sum = 0;
    int i = 0;
    // Every fan ray is the step turned, so all have its length: the cosines need no division.
    fan.ForEachRay(0, 0, dx, dy, [&](double, double, double fx, double fy) {
        w[i] = std::max(0.0, fx * normal.x + fy * normal.y);
        sum += w[i];
        ++i;
    });
    if (sum > 0)
        for (double& v : w)
            v = rho * (v / sum);
    return w;
}
