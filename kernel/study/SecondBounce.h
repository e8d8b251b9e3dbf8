// The second bounce: light that a scatter fan sent onto a wall scatters there again by the same law.
#pragma once

#include "kernel/study/StrayLightStudy.h"
#include "kernel/trace/BatchMarch.h"
#include "kernel/trace/ExactScatter.h"
#include "kernel/trace/ScatterFanTable.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

struct SecondBounceCounts {
    long long rays = 0;        // second-generation rays sent
    long long eyepiece = 0;    // of them, the ones that reached the eyepiece
    double eyepieceWeight = 0; // the light the second scatter sent into the eyepiece, in main rays' light
    double acceptedWeight = 0; // of that, what arrived within the eyepiece's cone
};

// Reused piece after piece by one thread, so that its buffers keep their size.
class SecondBounce {
public:
    // `exact` weighs the second scatter; it is the calling thread's, used between calls too.
    SecondBounce(const StudyScene& scene, ExactScatter& exact) : scene_(scene), exact_(exact) {}

    // For each first-generation fan ray (its outcome out[i] and the share weights[i] of a main ray
    // it carries) that a wall other than the eyepiece absorbed, while it carried any light: the
    // fan of the same 126 directions from where it was absorbed, marched with the vertex cap 50 and
    // counted; the light it sends into the eyepiece is weights[i] times the exact share at that
    // wall pixel's reflectance and normal (ExactScatter). A ray carrying nothing sends no fan. The
    // rays are marched a few fans at a time, in the order of `out`, and the light summed so.
    // With `sources`, each scatter that sends light into the eyepiece appends the wall pixel
    // (y * width + x), that light and its part within the eyepiece's cone, in that order.
    SecondBounceCounts March(std::span<const BatchOutcome> out, std::span<const double> weights,
                             std::vector<SourceEntry>* sources = nullptr);

private:
    void MarchGathered(SecondBounceCounts& counts);

    const StudyScene& scene_;
    ExactScatter& exact_;
    const ScatterFanTable fan_;
    std::vector<BatchRay> rays_;
    std::vector<BatchOutcome> out_;
};
