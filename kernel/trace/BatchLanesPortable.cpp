// The batch march's inner loop on plain doubles, for any processor.
#include "kernel/trace/BatchLanes.h"

#include "kernel/scene/ScenePlane.h"

// Moves all lanes one step at a time, looks up a material byte for each, and stops at the first
// step where one is not free or the budget is spent. Positions live in local copies that are
// written back once on leaving, along with the codes and event bits. The budget is compared for
// equality after a step, so it must be at least 1.
int StepLanesPortable(LaneBlock& lanes, const MaterialBytes& plane, int budget, unsigned& events)
{
    const std::uint8_t* bytes = plane.data();
    double x[kBatchLanes], y[kBatchLanes];
    int spare[kBatchLanes], index[kBatchLanes];
    for (int l = 0; l < kBatchLanes; ++l) {
        x[l] = lanes.x[l];
        y[l] = lanes.y[l];
        spare[l] = (lanes.idle & (1u << l)) ? MaterialBytes::kFreeAt : MaterialBytes::kOutsideAt;
    }
    for (int taken = 1;; ++taken) {
        unsigned all = mcFree;
        for (int l = 0; l < kBatchLanes; ++l) {
            x[l] = x[l] + lanes.dx[l];
            y[l] = y[l] + lanes.dy[l];
            const std::int32_t px = static_cast<std::int32_t>(x[l]);
            const std::int32_t py = static_cast<std::int32_t>(y[l]);
            lanes.px[l] = px;
            lanes.py[l] = py;
            // An idle lane reads the free byte, a busy one off the picture the outside byte.
            const bool read = InsidePlane(px, py) && spare[l] == MaterialBytes::kOutsideAt;
            // The bytes lie column by column, so x is multiplied by the height.
            index[l] = read ? px * kPlaneHeight + py : spare[l];
            all &= bytes[index[l]];
        }
        if (all != mcFree || taken == budget) {
            unsigned met = 0;
            for (int l = 0; l < kBatchLanes; ++l) {
                lanes.x[l] = x[l];
                lanes.y[l] = y[l];
                lanes.code[l] = bytes[index[l]];
                // Idle lanes read the free byte, so they never raise an event bit.
                if (lanes.code[l] != mcFree)
                    met |= 1u << l;
            }
            events = met;
            return taken;
        }
    }
}
