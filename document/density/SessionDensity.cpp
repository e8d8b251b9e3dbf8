// Adding the newest step's rays, or counting again from the first step the layer shows.
#include "document/density/SessionDensity.h"

#include "document/history/ShownSteps.h"

DensityMap& SessionDensity::Follow(const History& steps, std::size_t done)
{
    // What the layer shows: a scene step's re-trace takes the place of the presses it re-traced.
    const std::size_t from = FirstShownStep(steps, done);
    // Steps before done_ are never changed while they are in effect, so only an appended one is new.
    std::size_t first = done_;
    if (stale_ || from != from_ || done < done_) {
        map_.Clear();
        first = from;
    }
    // The scale moves once for all, not with every ray that passes its top.
    steps.ForEachRays(first, done, [this](std::size_t, const std::vector<TracedRay>& rays) {
        for (const TracedRay& ray : rays)
            map_.Count(ray);
    });
    map_.Settle();
    from_ = from;
    done_ = done;
    stale_ = false;
    return map_;
}

void SessionDensity::Rewind(std::size_t done)
{
    if (done < done_)
        stale_ = true;
}
