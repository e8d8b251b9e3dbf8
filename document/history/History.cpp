// Tracing recorded steps again from their inputs, on the scenes they were traced on.
#include "document/history/History.h"

#include <algorithm>

TracedRays History::TraceStarlight(const TraceScene& scene, const StarlightInput& input)
{
    // The leading :: picks the free function; without it the name would find this member.
    return ::TraceStarlight(scene.Plane(), scene.primary, scene.reflectance, scene.entrance, scene.view, input);
}

TracedPress History::TraceAgain(const TraceScene& scene, const std::vector<ReplayedPress>& presses)
{
    // On another scene a start may be refused that was taken: the later presses aim from where
    // the replay leaves the start, not from where they were first aimed.
    TracedPress all;
    if (presses.empty())
        return all;
    // The first entry may be a starlight; its recorded start serves as well, since a starlight
    // leaves the start alone.
    all.startAfter = presses.front().startBefore;
    for (const ReplayedPress& replayed : presses) {
        if (replayed.starlight) {
            TracedRays rays = TraceStarlight(scene, *replayed.starlight);
            all.rays.insert(all.rays.end(), std::make_move_iterator(rays.begin()), std::make_move_iterator(rays.end()));
            continue;
        }
        TracedPress traced = TracePress(scene.Plane(), scene.primary, scene.reflectance, replayed.press, all.startAfter, &scene.view);
        all.startAfter = traced.startAfter;
        all.rays.insert(all.rays.end(), std::make_move_iterator(traced.rays.begin()),
                        std::make_move_iterator(traced.rays.end()));
    }
    return all;
}

std::shared_ptr<const SceneStep> History::SceneStepAfter(std::shared_ptr<const SceneChange> change) const
{
    auto scene = std::make_shared<SceneStep>();
    scene->change = std::move(change);
    std::size_t from = WholeFrom(done_);
    // From equals done_ only when nothing is in effect; a press or starlight at from means no
    // erase or scene step came before, so the loop below takes it too.
    if (from < done_ && !DrawsOnLayer(steps_[from].kind)) {
        const Step& whole = steps_[from++];
        // Kind is tested first because an erase carries no scene to read.
        scene->erasedBefore = whole.kind == StepKind::Erase || whole.scene->erasedBefore;
        // Copying the earlier re-trace's list keeps each scene step complete in itself, with no
        // chain back to older ones.
        if (whole.kind == StepKind::Scene)
            scene->presses = whole.scene->presses;
    }
    for (std::size_t i = from; i < done_; ++i)
        scene->presses.push_back({steps_[i].press, steps_[i].startBefore,
                                  steps_[i].kind == StepKind::Starlight ? std::optional(steps_[i].starlight) : std::nullopt});
    return scene;
}

TracedPress History::TraceStep(const Step& step, bool weighed)
{
    // The scene kept when the step was recorded, which may differ from the document's present one.
    const TraceScene& scene = *step.traced;
    switch (step.kind) {
    case StepKind::Erase: break;
    case StepKind::Scene: return TraceAgain(scene, step.scene->presses);
    case StepKind::Press:
        return TracePress(scene.Plane(), scene.primary, scene.reflectance, step.press, step.startBefore,
                          weighed ? &scene.view : nullptr);
    case StepKind::Starlight: return {TraceStarlight(scene, step.starlight), step.startBefore};
    }
    return {{}, step.startBefore};
}

void History::ForEachRays(std::size_t from, std::size_t to, const RaysUse& use) const
{
    to = std::min(to, done_);
    for (std::size_t i = from; i < to; ++i) {
        if (i == cachedStep_)
            use(i, cachedRays_);
        else
            use(i, TraceStep(steps_[i]).rays);
    }
}

void History::Add(const Step& step, TracedRays& rays)
{
    // Dropped before the steps change, as the cached index may soon name another step.
    cachedStep_ = kNoStep;
    steps_.resize(done_);
    steps_.push_back(step);
    // Counts steps since the layer was last whole: an erase at index 0 gets 0, two presses after
    // it 1 and 2, so WholeFrom(3) is 3 - 1 - 2 = 0.
    steps_.back().sinceWhole = DrawsOnLayer(step.kind) && done_ > 0 ? steps_[done_ - 1].sinceWhole + 1 : 0;
    ++done_;
    if (step.kind != StepKind::Erase) {
        // Moved only after push_back has succeeded, so a caller that catches bad_alloc can try
        // again with the same rays.
        cachedRays_ = std::move(rays);
        cachedStep_ = done_ - 1;
    }
}

void History::StepBack()
{
    // Needs a step in effect, or the unsigned count wraps; Undo checks CanUndo first.
    --done_;
    cachedStep_ = kNoStep;
}

void History::StepForward() { ++done_; }

bool History::ForgetUndone()
{
    if (steps_.size() == done_)
        return false;
    steps_.resize(done_);
    return true;
}

void History::ForgetOldest(std::size_t count)
{
    // Every remaining index shifts down by count, so the cached one would name the wrong step.
    cachedStep_ = kNoStep;
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(count));
    done_ -= count;
}

TracedRays History::Rays(std::size_t step) const
{
    TracedRays rays;
    // A step not in effect gives no rays, since ForEachRays stops at done_.
    ForEachRays(step, step + 1, [&](std::size_t, const TracedRays& traced) { rays = traced; });
    return rays;
}
