// Crediting the drawing's fans to the wall pixels that scattered them.
#include "document/sources/DrawingSources.h"

#include "document/counts/StepCounts.h"
#include "document/history/ShownSteps.h"
#include "kernel/trace/ScatterFanTable.h"

void AddDrawingSources(const TracedRays& rays, const std::optional<PixelRect>& eyepiece, WallSourceSum& sum)
{
    (void)eyepiece; // the shares were weighed against it when the rays were traced
    std::size_t i = 0;
    while (i < rays.size()) {
        const TracedRay& main = rays[i];
        std::size_t end = i + 1;
        while (end < rays.size() && rays[end].role == RayRole::Secondary)
            ++end;
        const std::size_t secondary = end - i - 1;
        // A step's rays begin with a main ray; secondary rays before any have no parent to credit.
        const bool isMain = main.role == RayRole::Main;
        const bool fan = isMain && main.march.end == RayEnd::Absorbed && secondary == ScatterFanTable::kRays;
        if (isMain)
            sum.Enter(1);
        // A fan's light is its main ray's exact share, credited to the wall pixel that scattered it.
        if (fan)
            sum.Add(static_cast<int>(main.march.x), static_cast<int>(main.march.y), main.scattered.eyepiece, main.scattered.accepted);
        else
            sum.Enter(static_cast<double>(secondary));
        i = end;
    }
}

const WallSourceSum& SessionSources::Follow(const History& steps, std::size_t done, const std::optional<PixelRect>& eyepiece)
{
    const std::size_t from = FirstShownStep(steps, done);
    std::size_t first = done_;
    if (stale_ || from != from_ || done < done_ || eyepiece != eyepiece_) {
        sum_.Clear();
        first = from;
    }
    steps.ForEachRays(first, done, [&](std::size_t, const TracedRays& rays) { AddDrawingSources(rays, eyepiece, sum_); });
    from_ = from;
    done_ = done;
    eyepiece_ = eyepiece;
    stale_ = false;
    return sum_;
}
