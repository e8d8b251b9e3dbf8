// The second bounce: light that a scatter fan sent onto a wall scatters there again by the same law.
#pragma once

#include "kernel/study/StrayLightStudy.h"
#include "kernel/trace/BatchMarch.h"
#include "kernel/trace/ScatterFanTable.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

struct SecondBounceCounts {
    long long rays = 0;        // second-generation rays sent
    long long eyepiece = 0;    // of them, the ones that reached the eyepiece
    double eyepieceWeight = 0; // what those carried, summed, as shares of a main ray's light
};

// Reused piece after piece by one thread, so that its buffers keep their size.
class SecondBounce {
public:
    explicit SecondBounce(const StudyScene& scene) : scene_(scene) {}

    // For each first-generation fan ray (its outcome out[i] and the share weights[i] of a main ray
    // it carries) that a wall other than the eyepiece absorbed, while it carried any light: the
    // fan of the same 126 directions from where it was absorbed, each ray carrying weights[i] times
    // its FanWeights share at that wall pixel's reflectance and normal, marched with the vertex
    // cap 50. A ray carrying nothing sends no fan, since all its rays would carry nothing. The
    // rays are marched a few fans at a time, in the order of `out`, and the weights summed so.
    // With `sources`, each ray that reaches the eyepiece while carrying light appends the wall
    // pixel that scattered it (y * width + x) and its weight, in that order.
    SecondBounceCounts March(std::span<const BatchOutcome> out, std::span<const double> weights,
                             std::vector<std::pair<std::int32_t, double>>* sources = nullptr);

private:
    void MarchGathered(SecondBounceCounts& counts, std::vector<std::pair<std::int32_t, double>>* sources);

    const StudyScene& scene_;
    const ScatterFanTable fan_;
    std::vector<BatchRay> rays_;
    std::vector<double> weights_;     // of rays_, one by one
    std::vector<PixelPoint> from_;    // of rays_: the wall pixel whose scatter sent it, to credit it
    std::vector<BatchOutcome> out_;
};
