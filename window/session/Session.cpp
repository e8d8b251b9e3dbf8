// The session's steps: recorded as the window does them, drawn again from their inputs.
#include "window/session/Session.h"

#include "window/app/Unit1.h"
#include "document/model/Document.h"
#include "document/history/ShownStarlights.h"
#include "document/history/ShownSteps.h"
#include "window/trace/TracerTarget.h"
#include "window/trace/Tracers.h"
#include "window/ui/Readout.h"
#include "window/ui/StartPoint.h"
#include "window/ui/WindowChoices.h"

#include <algorithm>
#include <iterator>
#include <new>

Session::Session(TForm1& form, Document& document, std::size_t snapshotInterval, WhenMemoryRunsOut whenMemoryRunsOut)
    : form_(form), document_(document), steps_(document.Steps()), snapshotInterval_(snapshotInterval),
      whenMemoryRunsOut_(whenMemoryRunsOut)
{
    Tracers.document = &document;
    form.OnPressTraced = [this](const PressInput& press, const TStartPoint& startBefore, TracedPress&& traced) {
        // The window's press is traced for drawing; what it carries into the eyepiece is weighed here.
        const TraceScene& scene = *document_.SceneToTrace();
        WeighMains(scene.Plane(), scene.primary, scene.reflectance, scene.view, traced.rays);
        Record({StepKind::Press, press, startBefore, {}, {}, {}, {}}, std::move(traced.rays));
    };
    form.OnErased = [this] { Record({StepKind::Erase, {}, StartPoint, {}, {}, {}, {}}, {}); };
}

Session::~Session()
{
    form_.OnPressTraced = nullptr;
    form_.OnErased = nullptr;
    Tracers.document = nullptr;
}

void Session::Press(int x, int y) { form_.Image2->OnMouseDown(form_.Image2, mbLeft, ssLeft, x, y); }

void Session::Erase() { form_.BitBtn1->OnClick(form_.BitBtn1); }

void Session::Starlight(const StarlightInput& asked)
{
    if (outOfMemory_)
        return;
    const StarlightInput input = NextStarlight(steps_, asked, document_.Kind());
    TracedPress traced{History::TraceStarlight(*document_.SceneToTrace(), input), StartPoint};
    // As a press: the layer's first use turns it white, and what it held stays beneath.
    Draw(traced);
    Record({StepKind::Starlight, {}, StartPoint, {}, {}, {}, input}, std::move(traced.rays));
}

void Session::ChangeScene(std::shared_ptr<const SceneChange> change)
{
    if (outOfMemory_)
        return;
    const std::shared_ptr<const SceneStep> scene = steps_.SceneStepAfter(std::move(change));
    Step step{StepKind::Scene, {}, StartPoint, {}, {}, scene, {}};
    scene->change->Put();
    TracedPress traced;
    try {
        traced = History::TraceAgain(*document_.SceneToTrace(), scene->presses);
    } catch (...) {
        scene->change->TakeBack();
        throw;
    }
    // As a fresh session of the same clicks would leave the layer.
    RestoreLayer(*form_.Image1, {});
    if (scene->erasedBefore)
        form_.BitBtn1Click(form_.BitBtn1);
    if (!scene->presses.empty()) {
        Draw(traced);
        StartPoint = traced.startAfter;
    }
    Record(std::move(step), std::move(traced.rays));
    ShowStart();
}

void Session::Draw(const TracedPress& traced)
{
    // As the press handler: the layer's first use turns it white, then the rays in their pens.
    TCanvas& canvas = *form_.Image1->Canvas();
    canvas.Brush->Color = clBlack;
    DrawTracedRays(canvas, traced.rays);
}

void Session::Record(Step step, TracedRays rays)
{
    // Stopped for want of memory: the command line says so and ends.
    if (outOfMemory_)
        return;
    if (layerHeld_)
        layerOwed_ = true;
    dropped_ = 0;
    Commit(step, rays);
}

void Session::Commit(Step& step, TracedRays& rays)
{
    for (;;) {
        try {
            step.startAfter = StartPoint;
            step.traced = document_.SceneToTrace();
            step.tally = TallyOf(rays);
            snapshots_.erase(snapshots_.upper_bound(Done()), snapshots_.end());
            steps_.Add(step, rays);
            break;
        } catch (const std::bad_alloc&) {
            // With nothing left to give, the step goes unrecorded rather than the program down.
            if (!OutOfMemory()) {
                Changed();
                return;
            }
        }
    }
    // A held layer's pixels are not what the steps drew.
    if (!layerHeld_ && WantsSnapshot(Done()))
        KeepSnapshot();
    Changed();
}

bool Session::WantsSnapshot(std::size_t done) const
{
    if (!snapshotInterval_)
        return false;
    // A starlight traces as many rays as a few hundred presses: an undo past it should not trace it again.
    if (done > 0 && steps_[done - 1].kind == StepKind::Starlight)
        return true;
    std::size_t whole = steps_.WholeFrom(done);
    if (const auto kept = snapshots_.upper_bound(done); kept != snapshots_.begin())
        whole = std::max(whole, std::prev(kept)->first);
    return done - whole >= snapshotInterval_;
}

void Session::KeepSnapshot()
{
    // Without it an undo only draws more steps again; with less memory left it may be had.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            snapshots_[Done()] = CaptureLayer(*form_.Image1);
            return;
        } catch (const std::bad_alloc&) {
            if (!OutOfMemory())
                return;
        }
    }
}

bool Session::OutOfMemory()
{
    if (whenMemoryRunsOut_ == WhenMemoryRunsOut::Stop) {
        outOfMemory_ = true;
        return false;
    }
    return DropOldest();
}

bool Session::DropOldest()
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
        snapshots_.erase(snapshots_.upper_bound(Done()), snapshots_.end());
        return true;
    }
    dropped_ += cut - floor_;
    floor_ = cut;
    snapshots_.erase(snapshots_.begin(), snapshots_.lower_bound(cut));
    // The steps before the last erase or scene step go altogether; those after it stay, small as
    // they are, since the layer still shows their rays.
    const std::size_t gone = steps_.WholeFrom(cut);
    steps_.ForgetOldest(gone);
    std::map<std::size_t, LayerState> shifted;
    for (auto& [key, state] : snapshots_)
        shifted.emplace(key - gone, std::move(state));
    snapshots_ = std::move(shifted);
    floor_ -= gone;
    return true;
}

void Session::Apply(const Step& step)
{
    switch (step.kind) {
    case StepKind::Erase: form_.BitBtn1Click(form_.BitBtn1); break;
    case StepKind::Scene:
        RestoreLayer(*form_.Image1, {});
        if (step.scene->erasedBefore)
            form_.BitBtn1Click(form_.BitBtn1);
        if (!step.scene->presses.empty())
            Draw(History::TraceStep(step));
        break;
    case StepKind::Press: Draw(History::TraceStep(step, false)); break;
    case StepKind::Starlight: Draw(History::TraceStep(step)); break;
    }
}

void Session::RestoreTo(std::size_t done, bool keepSnapshots)
{
    std::size_t from = steps_.WholeFrom(done);
    auto snapshot = snapshots_.upper_bound(done);
    if (snapshot != snapshots_.begin() && (std::prev(snapshot)->first > from || std::prev(snapshot)->first == 0)) {
        --snapshot;
        RestoreLayer(*form_.Image1, snapshot->second);
        from = snapshot->first;
    } else if (from == 0) {
        RestoreLayer(*form_.Image1, {});
    }
    for (std::size_t i = from; i < done; ++i) {
        Apply(steps_[i]);
        if (keepSnapshots && WantsSnapshot(i + 1)) {
            try {
                snapshots_[i + 1] = CaptureLayer(*form_.Image1);
            } catch (const std::bad_alloc&) {
                // An undo there draws more steps again.
            }
        }
    }
}

void Session::HoldLayer(bool held)
{
    if (held == layerHeld_)
        return;
    layerHeld_ = held;
    form_.Image1->HoldDrawing(held);
    // A step is drawn and recorded at once (the window's handler draws before it tells the
    // session): the layer owes the steps recorded while it was held.
    if (!held && layerOwed_)
        RedrawHeldLayer();
}

void Session::RedrawHeldLayer()
{
    layerOwed_ = false;
    // Whether there is a picture, and the canvas's pen and brush, followed the steps while held:
    // only the pixels are owed.
    if (form_.Image1->Picture->Empty())
        return;
    const TCanvas& live = *form_.Image1->Canvas();
    const TPen pen = *live.Pen;
    const TBrush brush = *live.Brush;
    // The snapshots the held steps went without are taken on the way.
    RestoreTo(Done(), true);
    TCanvas& canvas = *form_.Image1->Canvas();
    *canvas.Pen = pen;
    *canvas.Brush = brush;
}

void Session::ShowStart()
{
    if (ChosenRole(form_) == MouseRole::End)
        form_.Label1->SetCaption(Readout(kStartPrefix, StartPoint.x, StartPoint.y));
}

void Session::Undo()
{
    if (!CanUndo())
        return;
    steps_.StepBack();
    dropped_ = 0;
    if (layerHeld_)
        layerOwed_ = true;
    if (steps_[Done()].scene)
        steps_[Done()].scene->change->TakeBack();
    RestoreTo(Done());
    StartPoint = steps_[Done()].startBefore;
    ShowStart();
    Changed();
}

void Session::Redo()
{
    if (!CanRedo())
        return;
    dropped_ = 0;
    if (layerHeld_)
        layerOwed_ = true;
    const Step& step = steps_[Done()];
    if (step.scene)
        step.scene->change->Put();
    Apply(step);
    StartPoint = step.startAfter;
    steps_.StepForward();
    ShowStart();
    Changed();
}

TracedRays Session::VisibleRays() const
{
    TracedRays rays;
    ForEachVisibleRay([&](const TracedRay& ray) { rays.push_back(ray); });
    return rays;
}

void Session::ForEachVisibleRay(const std::function<void(const TracedRay&)>& use) const
{
    steps_.ForEachRays(FirstShownStep(steps_, Done()), Done(), [&](std::size_t, const TracedRays& traced) {
        for (const TracedRay& ray : traced)
            if (ray.Drawn())
                use(ray);
    });
}

void Session::Changed()
{
    for (const auto& listener : listeners_)
        listener();
}
