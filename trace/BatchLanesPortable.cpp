// The batch march's inner loop on plain doubles, for any processor.
#include "trace/BatchLanes.h"

#include "scene/ScenePlane.h"

// Moves the four-lane block's rays in step until a busy lane meets something other than free space
// or `budget` steps are taken, and returns the steps taken. `budget` must be at least 1, since it
// is compared only after a step.
int StepLanesPortable(LaneBlock& lanes, const std::uint8_t* bytes, int budget, unsigned& events)
{
    double x[kBatchLanes], y[kBatchLanes];
    for (int l = 0; l < kBatchLanes; ++l) {
        x[l] = lanes.x[l];
        y[l] = lanes.y[l];
    }
    for (int taken = 1;; ++taken) {
        unsigned met = 0;
        for (int l = 0; l < kBatchLanes; ++l) {
            x[l] = x[l] + lanes.dx[l];
            y[l] = y[l] + lanes.dy[l];
            // The cast truncates toward zero, so -0.5 still lands in pixel 0 and -1.0 is the first
            // value to give -1.
            const std::int32_t px = static_cast<std::int32_t>(x[l]);
            const std::int32_t py = static_cast<std::int32_t>(y[l]);
            lanes.px[l] = px;
            lanes.py[l] = py;
            const std::uint8_t code = InsidePlane(px, py) ? bytes[px * kPlaneHeight + py] : kOutsideCode;
            lanes.code[l] = code;
            if (code != mcFree)
                met |= 1u << l;
        }
        // Idle lanes are stepped and coded like the rest, but their bits are dropped here so they
        // cannot end the loop.
        met &= ~lanes.idle;
        if (met || taken == budget) {
            for (int l = 0; l < kBatchLanes; ++l) {
                lanes.x[l] = x[l];
                lanes.y[l] = y[l];
            }
            events = met;
            return taken;
        }
    }
}
