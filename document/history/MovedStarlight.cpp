// The last starlight found among the presses a scene step would trace again, and replaced there.
#include "document/history/MovedStarlight.h"

#include <algorithm>
#include <iterator>

namespace {

// The scene stays: undoing or redoing the step only draws again.
class NoChange final : public SceneChange {
public:
    void Put() const override {}
    void TakeBack() const override {}
};

std::shared_ptr<SceneStep> Retrace(const History& steps)
{
    return std::make_shared<SceneStep>(*steps.SceneStepAfter(std::make_shared<NoChange>()));
}

std::vector<ReplayedPress>::iterator LastOf(std::vector<ReplayedPress>& presses)
{
    const auto last = std::find_if(presses.rbegin(), presses.rend(), [](const ReplayedPress& p) { return p.starlight.has_value(); });
    return last == presses.rend() ? presses.end() : std::prev(last.base());
}

} // namespace

std::optional<StarlightInput> LastStarlight(const History& steps)
{
    const std::shared_ptr<SceneStep> step = Retrace(steps);
    const auto last = LastOf(step->presses);
    return last == step->presses.end() ? std::nullopt : last->starlight;
}

bool RetracesStarlight(const Step& step)
{
    return step.scene && std::any_of(step.scene->presses.begin(), step.scene->presses.end(),
                                     [](const ReplayedPress& p) { return p.starlight.has_value(); });
}

std::shared_ptr<const SceneStep> StarlightMovedStep(const History& steps, const StarlightInput& input)
{
    const std::shared_ptr<SceneStep> step = Retrace(steps);
    const auto last = LastOf(step->presses);
    if (last == step->presses.end())
        return nullptr;
    // Only where it goes moves: it keeps its kind and its colour.
    StarlightInput moved = input;
    moved.kind = last->starlight->kind;
    moved.order = last->starlight->order;
    last->starlight = moved;
    return step;
}
