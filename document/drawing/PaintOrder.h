// The order the rays of one step are painted in, by their sources' runs and passes (RayPens.h).
#pragma once

#include "document/drawing/RayPens.h"
#include "kernel/trace/TracedRays.h"

#include <span>

// Hands `rays` (one step's, in traced order) to `use` in the order they are painted: as they come,
// except that each run of consecutive rays of one paint run comes pass by pass; for a starlight's
// run its fans first, then its mains.
template <class Use>
void ForEachInPaintOrder(std::span<const TracedRay> rays, Use&& use)
{
    for (std::size_t i = 0; i < rays.size();) {
        const int run = LookOf(rays[i].source).run;
        if (run == kInTracedOrder) {
            use(rays[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < rays.size() && LookOf(rays[end].source).run == run)
            ++end;
        for (int pass = 0; pass < kPaintPasses; ++pass)
            for (std::size_t j = i; j < end; ++j)
                if (LookOf(rays[j].source).pass == pass)
                    use(rays[j]);
        i = end;
    }
}
