// The inner loop of the batch march: four rays stepped together until one meets anything.
#pragma once

#include "kernel/trace/MaterialBytes.h"

#include <cstdint>

constexpr int kBatchLanes = 4;

// Code a lane reports for a step that left the picture.
constexpr std::uint8_t kOutsideCode = MaterialBytes::kOutsideByte;

struct alignas(32) LaneBlock {
    double x[kBatchLanes], y[kBatchLanes];   // position, and after a step the position it reached
    double dx[kBatchLanes], dy[kBatchLanes]; // step vector
    std::int32_t px[kBatchLanes], py[kBatchLanes]; // pixel of the last step (truncated toward zero)
    std::uint8_t code[kBatchLanes];                // its material byte, or kOutsideCode
    unsigned idle = 0;                             // bit l: lane l holds no ray
};

// Steps every lane at most `budget` times (budget >= 1) and stops after the first step on which
// a busy lane reached anything but free space. Returns the steps taken; bit l of `events` is set
// for each busy lane whose last step met something (code tells what). Idle lanes must stand still
// (zero step vector) on any position.
using StepLanesFunction = int (*)(LaneBlock& lanes, const MaterialBytes& plane, int budget, unsigned& events);

int StepLanesPortable(LaneBlock& lanes, const MaterialBytes& plane, int budget, unsigned& events);
#if defined(__x86_64__)
int StepLanesAvx2(LaneBlock& lanes, const MaterialBytes& plane, int budget, unsigned& events);
#endif
