// Tracing recorded steps again from their inputs, on the scenes they were traced on.
#include "document/history/History.h"

#include "document/model/Document.h"
#include "kernel/scene/ScenePlane.h"
#include "kernel/scene/ScenePrimary.h"
#include "document/scenefile/StudyPlaces.h"

#include <algorithm>

TracedRays History::TraceStarlight(const StarlightInput& input) const
{
    const Scene& scene = document_.SceneInUse();
    return ::TraceStarlight(PlaneB, PrimaryB, ReflectanceB, StudyPlacesOf(scene.metadata).entrance, document_.View(), input);
}

TracedPress History::TraceAgain(const std::vector<ReplayedPress>& presses) const
{
    // On another scene a start may be refused that was taken: the later presses aim from where
    // the replay leaves the start, not from where they were first aimed.
    TracedPress all;
    if (presses.empty())
        return all;
    all.startAfter = presses.front().startBefore;
    for (const ReplayedPress& replayed : presses) {
        if (replayed.starlight) {
            TracedRays rays = TraceStarlight(*replayed.starlight);
            all.rays.insert(all.rays.end(), std::make_move_iterator(rays.begin()), std::make_move_iterator(rays.end()));
            continue;
        }
        const EyepieceView view = document_.View();
        TracedPress traced = TracePress(PlaneB, PrimaryB, ReflectanceB, replayed.press, all.startAfter, &view);
        all.startAfter = traced.startAfter;
        all.rays.insert(all.rays.end(), std::make_move_iterator(traced.rays.begin()),
                        std::make_move_iterator(traced.rays.end()));
    }
    return all;
}

void History::ForEachRays(std::size_t from, std::size_t to, const RaysUse& use) const
{
    to = std::min(to, done_);
    if (from >= to)
        return;
    // The presses before a later scene step were traced on the scene it replaced: the later
    // scenes are taken back first, newest first, and put again on the way, without the window
    // showing any of it.
    std::size_t firstPress = to;
    for (std::size_t i = from; i < to && firstPress == to; ++i)
        if (DrawsOnLayer(steps_[i].kind))
            firstPress = i;
    const Document::Quiet quiet(document_);
    std::vector<std::size_t> takenBack;
    struct PutAgain {
        const Steps& steps;
        std::vector<std::size_t>& takenBack;
        ~PutAgain()
        {
            for (auto j = takenBack.rbegin(); j != takenBack.rend(); ++j)
                steps[*j].scene->change->Put();
        }
    } putAgain{steps_, takenBack};
    for (std::size_t j = done_; j-- > firstPress + 1;)
        if (steps_[j].kind == StepKind::Scene) {
            steps_[j].scene->change->TakeBack();
            takenBack.push_back(j);
        }
    for (std::size_t i = from; i < to; ++i) {
        const Step& step = steps_[i];
        if (!takenBack.empty() && takenBack.back() == i) {
            step.scene->change->Put();
            takenBack.pop_back();
        }
        if (i == cachedStep_) {
            use(i, cachedRays_);
            continue;
        }
        switch (step.kind) {
        case StepKind::Erase: use(i, {}); break;
        case StepKind::Scene: use(i, TraceAgain(step.scene->presses).rays); break;
        case StepKind::Press: {
            const EyepieceView view = document_.View();
            use(i, TracePress(PlaneB, PrimaryB, ReflectanceB, step.press, step.startBefore, &view).rays);
            break;
        }
        case StepKind::Starlight: use(i, TraceStarlight(step.starlight)); break;
        }
    }
}

TracedRays History::Rays(std::size_t step) const
{
    TracedRays rays;
    ForEachRays(step, step + 1, [&](std::size_t, const TracedRays& traced) { rays = traced; });
    return rays;
}
