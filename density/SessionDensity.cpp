// Adding the newest step's rays, or counting again from the last erase.
#include "density/SessionDensity.h"

DensityMap& SessionDensity::Follow(const std::vector<Step>& steps, std::size_t done)
{
    std::size_t from = 0;
    for (std::size_t i = done; i > 0; --i)
        if (steps[i - 1].kind == StepKind::Erase) {
            from = i;
            break;
        }
    // Steps before done_ are never changed while they are in effect, so only an appended one is new.
    std::size_t first = done_;
    if (stale_ || from != from_ || done < done_) {
        map_.Clear();
        first = from;
    }
    // The scale moves once for all, not with every ray that passes its top.
    for (std::size_t i = first; i < done; ++i)
        for (const RecordedRay& ray : steps[i].rays)
            map_.Count(ray);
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
