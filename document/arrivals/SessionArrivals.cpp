// Marking the newest step's arriving rays, or marking again from the first step the layer shows.
#include "document/arrivals/SessionArrivals.h"

#include "document/history/ShownSteps.h"

QRect SessionArrivals::Follow(const History& steps, std::size_t done, const std::optional<PixelRect>& eyepiece)
{
    // What the layer shows: a scene step's re-trace takes the place of the presses it re-traced.
    const std::size_t from = FirstShownStep(steps, done);
    // Steps before done_ are never changed while they are in effect, so only an appended one is new.
    std::size_t first = done_;
    QRect changed;
    if (stale_ || from != from_ || done < done_ || eyepiece != eyepiece_) {
        changed = picture_.Clear();
        first = from;
    }
    steps.ForEachRays(first, done, [&](std::size_t, const std::vector<TracedRay>& rays) { changed |= picture_.Mark(rays, eyepiece); });
    from_ = from;
    done_ = done;
    eyepiece_ = eyepiece;
    stale_ = false;
    return changed;
}

void SessionArrivals::Rewind(std::size_t done)
{
    if (done < done_)
        stale_ = true;
}
