// The session's steps: done on the document, recorded, and drawn again from their inputs.
#include "document/history/SessionCommands.h"

#include "document/history/DrawStep.h"
#include "document/history/DrawingSurface.h"
#include "document/history/LayerKeeper.h"
#include "document/history/MovedStarlight.h"
#include "document/history/ShownStarlights.h"
#include "document/history/ShownSteps.h"
#include "document/model/Document.h"

#include <algorithm>
#include <iterator>
#include <new>

SessionCommands::SessionCommands(Document& document) : document_(document), steps_(document.Steps()) {}

void SessionCommands::DrawOn(DrawingSurface* surface, LayerKeeper* keeper, std::size_t snapshotInterval)
{
    surface_ = surface;
    keeper_ = keeper;
    snapshotInterval_ = snapshotInterval;
    snapshots_.clear();
}

void SessionCommands::Draw(const TracedRays& rays)
{
    if (surface_)
        surface_->Draw(rays);
}

void SessionCommands::Press(int x, int y)
{
    startRefused_ = false;
    if (outOfMemory_)
        return;
    const PressInput press{x, y, document_.Role(), document_.Kind()};
    const TStartPoint startBefore = start_;
    const TraceScene& scene = *document_.SceneToTrace();
    TracedPress traced = TracePress(scene.Plane(), scene.primary, scene.reflectance, press, start_);
    startRefused_ = traced.startRefused;
    if (press.role == MouseRole::Start)
        document_.SetRole(MouseRole::End);
    Draw(traced.rays);
    Pressed(press, startBefore, std::move(traced));
}

void SessionCommands::Pressed(const PressInput& press, const TStartPoint& startBefore, TracedPress&& traced)
{
    start_ = traced.startAfter;
    // The press is traced for drawing; what it carries into the eyepiece is weighed here.
    const TraceScene& scene = *document_.SceneToTrace();
    WeighMains(scene.Plane(), scene.primary, scene.reflectance, scene.view, traced.rays);
    Record({StepKind::Press, press, startBefore, {}, {}, {}, {}}, std::move(traced.rays), HistoryChange::Recorded);
}

void SessionCommands::Erase()
{
    if (surface_)
        surface_->Erase();
    Erased();
}

void SessionCommands::Erased() { Record({StepKind::Erase, {}, start_, {}, {}, {}, {}}, {}, HistoryChange::Recorded); }

void SessionCommands::Starlight(const StarlightInput& asked)
{
    if (outOfMemory_)
        return;
    const StarlightInput input = NextStarlight(steps_, asked, document_.Kind());
    TracedRays rays = History::TraceStarlight(*document_.SceneToTrace(), input);
    // As a press: the layer's first use turns it white, and what it held stays beneath.
    Draw(rays);
    Record({StepKind::Starlight, {}, start_, {}, {}, {}, input}, std::move(rays), HistoryChange::Recorded);
}

void SessionCommands::ChangeScene(std::shared_ptr<const SceneChange> change)
{
    if (!outOfMemory_)
        Retrace(steps_.SceneStepAfter(std::move(change)));
}

void SessionCommands::MoveStarlight(const StarlightInput& input)
{
    if (outOfMemory_)
        return;
    if (const std::shared_ptr<const SceneStep> scene = StarlightMovedStep(steps_, input))
        Retrace(scene);
}

void SessionCommands::Retrace(const std::shared_ptr<const SceneStep>& scene)
{
    Step step{StepKind::Scene, {}, start_, {}, {}, scene, {}};
    scene->change->Put();
    TracedPress traced;
    try {
        traced = History::TraceAgain(*document_.SceneToTrace(), scene->presses);
    } catch (...) {
        scene->change->TakeBack();
        throw;
    }
    if (surface_)
        DrawSceneStep(*scene, traced.rays, *surface_);
    if (!scene->presses.empty())
        start_ = traced.startAfter;
    Record(std::move(step), std::move(traced.rays), HistoryChange::SceneChanged);
}

void SessionCommands::Record(Step step, TracedRays rays, HistoryChange change)
{
    // Stopped for want of memory: the command line says so and ends.
    if (outOfMemory_)
        return;
    dropped_ = 0;
    last_ = change;
    Commit(step, rays);
}

void SessionCommands::Commit(Step& step, TracedRays& rays)
{
    for (;;) {
        try {
            step.startAfter = start_;
            step.traced = document_.SceneToTrace();
            step.tally = TallyOf(rays);
            ForgetSnapshotsAfter(Done());
            steps_.Add(step, rays);
            break;
        } catch (const std::bad_alloc&) {
            // With nothing left to give, the step goes unrecorded rather than the program down.
            if (!OutOfMemory()) {
                Changed(last_);
                return;
            }
        }
    }
    if (WantsSnapshot(Done()))
        KeepSnapshot();
    Changed(last_);
}

bool SessionCommands::WantsSnapshot(std::size_t done) const
{
    if (!snapshotInterval_ || !keeper_)
        return false;
    // A starlight traces as many rays as a few hundred presses: an undo past it (or past a scene
    // step tracing one again, as the slider's) should not trace it again.
    if (done > 0 && (steps_[done - 1].kind == StepKind::Starlight || RetracesStarlight(steps_[done - 1])))
        return true;
    std::size_t whole = steps_.WholeFrom(done);
    if (const auto kept = snapshots_.upper_bound(done); kept != snapshots_.begin())
        whole = std::max(whole, std::prev(kept)->first);
    return done - whole >= snapshotInterval_;
}

bool SessionCommands::KeepAt(std::size_t done)
{
    const auto existing = snapshots_.find(done);
    const std::uint64_t id = existing != snapshots_.end() ? existing->second : nextSnapshot_;
    if (!keeper_->Keep(id))
        return false;
    if (existing == snapshots_.end()) {
        ++nextSnapshot_;
        try {
            snapshots_.emplace(done, id);
        } catch (...) {
            keeper_->Forget(id);
            throw;
        }
    }
    return true;
}

void SessionCommands::ForgetSnapshotsAfter(std::size_t done)
{
    const auto from = snapshots_.upper_bound(done);
    for (auto kept = from; kept != snapshots_.end(); ++kept)
        keeper_->Forget(kept->second);
    snapshots_.erase(from, snapshots_.end());
}

void SessionCommands::KeepSnapshot()
{
    // Without it an undo only draws more steps again; with less memory left it may be had.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            KeepAt(Done());
            return;
        } catch (const std::bad_alloc&) {
            if (!OutOfMemory())
                return;
        }
    }
}

bool SessionCommands::OutOfMemory()
{
    if (whenMemoryRunsOut_ == WhenMemoryRunsOut::Stop) {
        outOfMemory_ = true;
        return false;
    }
    return DropOldest();
}

bool SessionCommands::DropOldest()
{
    // Cut where the layer can be had without the steps before: at a kept layer, or just after an
    // erase or a scene step. About half of what can be undone goes.
    const std::size_t wanted = floor_ + (Done() - floor_ + 1) / 2;
    std::size_t cut = 0;
    for (std::size_t c = floor_ + 1; c <= Done(); ++c)
        if (snapshots_.contains(c) || !DrawsOnLayer(steps_[c - 1].kind)) {
            cut = c;
            if (c >= wanted)
                break;
        }
    if (cut == 0) {
        // Nothing to give back but the steps that could be redone.
        if (!steps_.ForgetUndone())
            return false;
        ForgetSnapshotsAfter(Done());
        return true;
    }
    dropped_ += cut - floor_;
    floor_ = cut;
    const auto below = snapshots_.lower_bound(cut);
    for (auto kept = snapshots_.begin(); kept != below; ++kept)
        keeper_->Forget(kept->second);
    snapshots_.erase(snapshots_.begin(), below);
    // The steps before the last erase or scene step go altogether; those after it stay, small as
    // they are, since the layer still shows their rays.
    const std::size_t gone = steps_.WholeFrom(cut);
    steps_.ForgetOldest(gone);
    std::map<std::size_t, std::uint64_t> shifted;
    for (const auto& [key, id] : snapshots_)
        shifted.emplace(key - gone, id);
    snapshots_ = std::move(shifted);
    floor_ -= gone;
    return true;
}

void SessionCommands::RestoreTo(std::size_t done, bool keepSnapshots)
{
    if (!surface_)
        return;
    std::size_t from = steps_.WholeFrom(done);
    auto snapshot = snapshots_.upper_bound(done);
    if (snapshot != snapshots_.begin() && (std::prev(snapshot)->first > from || std::prev(snapshot)->first == 0)) {
        --snapshot;
        keeper_->PutBack(snapshot->second);
        from = snapshot->first;
    } else if (from == 0) {
        surface_->Blank();
    }
    for (std::size_t i = from; i < done; ++i) {
        DrawStep(steps_[i], *surface_);
        if (keepSnapshots && WantsSnapshot(i + 1)) {
            try {
                KeepAt(i + 1);
            } catch (const std::bad_alloc&) {
                // An undo there draws more steps again.
            }
        }
    }
}

void SessionCommands::DrawAgain() { RestoreTo(Done(), true); }

void SessionCommands::Undo()
{
    if (!CanUndo())
        return;
    steps_.StepBack();
    dropped_ = 0;
    if (steps_[Done()].scene)
        steps_[Done()].scene->change->TakeBack();
    RestoreTo(Done());
    start_ = steps_[Done()].startBefore;
    Changed(HistoryChange::Undone);
}

void SessionCommands::Redo()
{
    if (!CanRedo())
        return;
    dropped_ = 0;
    const Step& step = steps_[Done()];
    if (step.scene)
        step.scene->change->Put();
    if (surface_)
        DrawStep(step, *surface_);
    start_ = step.startAfter;
    steps_.StepForward();
    Changed(HistoryChange::Redone);
}

TracedRays SessionCommands::VisibleRays() const
{
    TracedRays rays;
    ForEachVisibleRay([&](const TracedRay& ray) { rays.push_back(ray); });
    return rays;
}

void SessionCommands::ForEachVisibleRay(const std::function<void(const TracedRay&)>& use) const
{
    steps_.ForEachRays(FirstShownStep(steps_, Done()), Done(), [&](std::size_t, const TracedRays& traced) {
        for (const TracedRay& ray : traced)
            if (ray.Drawn())
                use(ray);
    });
}

std::size_t SessionCommands::OnChange(std::function<void()> listener)
{
    listeners_.emplace(nextListener_, std::move(listener));
    return nextListener_++;
}

void SessionCommands::Changed(HistoryChange change)
{
    last_ = change;
    for (const auto& [id, listener] : listeners_)
        listener();
}
