// The shown starlights read off the steps since the layer was last made whole.
#include "document/history/ShownStarlights.h"

#include <algorithm>

std::vector<StarlightInput> ShownStarlights(const History& steps, std::size_t done)
{
    std::vector<StarlightInput> shown;
    done = std::min(done, steps.Done());
    std::size_t from = steps.WholeFrom(done);
    if (from < done && steps[from].kind == StepKind::Scene)
        for (const ReplayedPress& replayed : steps[from].scene->presses)
            if (replayed.starlight)
                shown.push_back(*replayed.starlight);
    for (std::size_t i = from; i < done; ++i)
        if (steps[i].kind == StepKind::Starlight)
            shown.push_back(steps[i].starlight);
    return shown;
}

StarlightInput NextStarlight(const History& steps, StarlightInput asked, RayKind kind)
{
    asked.kind = kind;
    asked.order = 0;
    // One past the highest rather than the count: should the oldest steps be forgotten for want
    // of memory, a new starlight still takes a colour none of those shown has.
    for (const StarlightInput& shown : ShownStarlights(steps, steps.Done()))
        asked.order = std::max(asked.order, shown.order + 1);
    return asked;
}
