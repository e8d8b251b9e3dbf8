#include "session/Session.h"

#include "app/Unit1.h"
#include "scene/ScenePlane.h"
#include "session/ShownSteps.h"
#include "session/StepRecorder.h"

#include <iterator>

Session::Session(TForm1& form, std::size_t snapshotInterval)
    : form_(form), scene_(form.Image2), erase_(form.BitBtn1), windowPress_(form.Image2->OnMouseDown),
      windowErase_(form.BitBtn1->OnClick), snapshotInterval_(snapshotInterval)
{
    form.Image2->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        const MouseRole role = form_.RadioButton4->Checked() ? MouseRole::Start : MouseRole::End;
        const RayKind kind = form_.RadioButton2->Checked()   ? RayKind::Scatter
                             : form_.RadioButton3->Checked() ? RayKind::Parallel
                                                             : RayKind::Single;
        Record({StepKind::Press, {x, y, role, kind}, StartPoint, {}, {}, {}},
               [&] { windowPress_(sender, button, shift, x, y); });
    };
    form.BitBtn1->OnClick = [this](TObject* sender) {
        Record({StepKind::Erase, {}, StartPoint, {}, {}, {}}, [&] { windowErase_(sender); });
    };
}

Session::~Session()
{
    // While the window is being destroyed its controls may be gone already.
    if (scene_)
        scene_->OnMouseDown = windowPress_;
    if (erase_)
        erase_->OnClick = windowErase_;
}

void Session::Press(int x, int y) { form_.Image2->OnMouseDown(form_.Image2, mbLeft, ssLeft, x, y); }

void Session::Erase() { form_.BitBtn1->OnClick(form_.BitBtn1); }

void Session::ChangeScene(std::shared_ptr<const SceneChange> change)
{
    if (busy_)
        return;
    // The presses since the last erase, across earlier scene steps, oldest first.
    std::vector<const Step*> found;
    bool erased = false;
    for (std::size_t i = done_; i > 0; --i) {
        const Step& earlier = steps_[i - 1];
        if (earlier.kind == StepKind::Erase) {
            erased = true;
            break;
        }
        if (earlier.kind == StepKind::Press)
            found.push_back(&earlier);
    }
    std::vector<std::pair<PressInput, TStartPoint>> presses;
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        presses.emplace_back((*it)->press, (*it)->startBefore);
    Step step{StepKind::Scene, {}, StartPoint, {}, {}, {}};
    step.scene = std::move(change);
    step.erasedBefore = erased;
    const SceneChange& scene = *step.scene;
    Record(std::move(step), [&] {
        scene.Put();
        // As a fresh session of the same clicks would leave the layer.
        RestoreLayer(*form_.Image1, {});
        if (erased)
            form_.BitBtn1Click(form_.BitBtn1);
        TRadioButton* const radios[] = {form_.RadioButton1, form_.RadioButton2, form_.RadioButton3,
                                        form_.RadioButton4, form_.RadioButton5};
        bool checked[std::size(radios)];
        for (std::size_t i = 0; i < std::size(radios); ++i)
            checked[i] = radios[i]->Checked();
        const QString start = form_.Label1->Caption(), end = form_.Label2->Caption();
        if (!presses.empty())
            StartPoint = presses.front().second;
        for (const auto& [in, startBefore] : presses) {
            (in.kind == RayKind::Scatter    ? form_.RadioButton2
             : in.kind == RayKind::Parallel ? form_.RadioButton3
                                            : form_.RadioButton1)->SetChecked(true);
            // A start press the new scene refuses aims from the old start, as the handler does
            // after its message; the message itself is not shown again for a replay.
            const bool startTaken = in.role == MouseRole::Start && InsidePlane(in.x, in.y) && PlaneB[in.x][in.y] == mcFree;
            (startTaken ? form_.RadioButton4 : form_.RadioButton5)->SetChecked(true);
            windowPress_(form_.Image2, mbLeft, ssLeft, in.x, in.y);
        }
        for (std::size_t i = 0; i < std::size(radios); ++i)
            if (checked[i])
                radios[i]->SetChecked(true);
        form_.Label1->SetCaption(start);
        form_.Label2->SetCaption(end);
    });
}

template <class Action>
void Session::Record(Step step, Action&& action)
{
    const auto commit = [&] {
        step.startAfter = StartPoint;
        steps_.resize(done_);
        snapshots_.erase(snapshots_.upper_bound(done_), snapshots_.end());
        steps_.push_back(std::move(step));
        ++done_;
        busy_ = false;
        // Released while the step ran: the layer is drawn again with the step in the history.
        if (layerOwed_ && !layerHeld_)
            RedrawHeldLayer();
        // A held layer's pixels are not what the steps drew.
        if (snapshotInterval_ && done_ % snapshotInterval_ == 0 && !layerHeld_)
            snapshots_[done_] = CaptureLayer(*form_.Image1);
        Changed();
    };
    if (layerHeld_)
        layerOwed_ = true;
    busy_ = true; // a message box of the handler runs the event loop meanwhile
    try {
        StepRecorder recorder(step.rays);
        action();
    } catch (...) {
        // What was drawn before the failure stays drawn, so it stays in the history too.
        commit();
        throw;
    }
    commit();
}

void Session::Apply(const Step& step)
{
    if (step.kind == StepKind::Erase) {
        form_.BitBtn1Click(form_.BitBtn1);
    } else if (step.kind == StepKind::Scene) {
        RestoreLayer(*form_.Image1, {});
        if (step.erasedBefore)
            form_.BitBtn1Click(form_.BitBtn1);
        RedrawPress(*form_.Image1, step.rays);
    } else
        RedrawPress(*form_.Image1, step.rays);
}

void Session::RestoreTo(std::size_t done, bool keepSnapshots)
{
    std::size_t from = 0;
    for (std::size_t i = done; i > 0; --i)
        if (steps_[i - 1].kind != StepKind::Press) {
            from = i - 1; // an erase or a re-trace makes the layer whole whatever it held
            break;
        }
    auto snapshot = snapshots_.upper_bound(done);
    if (snapshot != snapshots_.begin() && std::prev(snapshot)->first > from) {
        --snapshot;
        RestoreLayer(*form_.Image1, snapshot->second);
        from = snapshot->first;
    } else if (from == 0) {
        RestoreLayer(*form_.Image1, {});
    }
    for (std::size_t i = from; i < done; ++i) {
        Apply(steps_[i]);
        if (keepSnapshots && snapshotInterval_ && (i + 1) % snapshotInterval_ == 0 && !snapshots_.contains(i + 1))
            snapshots_[i + 1] = CaptureLayer(*form_.Image1);
    }
}

void Session::HoldLayer(bool held)
{
    if (held == layerHeld_)
        return;
    layerHeld_ = held;
    form_.Image1->HoldDrawing(held);
    // Held while a step runs: the rest of its rays go undrawn.
    if (held && busy_)
        layerOwed_ = true;
    // Released while a step runs: its end draws the layer again (Record).
    if (!held && layerOwed_ && !busy_)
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
    RestoreTo(done_, true);
    TCanvas& canvas = *form_.Image1->Canvas();
    *canvas.Pen = pen;
    *canvas.Brush = brush;
}

void Session::Undo()
{
    if (!CanUndo())
        return;
    --done_;
    if (layerHeld_)
        layerOwed_ = true;
    if (steps_[done_].scene)
        steps_[done_].scene->TakeBack();
    RestoreTo(done_);
    StartPoint = steps_[done_].startBefore;
    Changed();
}

void Session::Redo()
{
    if (!CanRedo())
        return;
    if (layerHeld_)
        layerOwed_ = true;
    if (steps_[done_].scene)
        steps_[done_].scene->Put();
    Apply(steps_[done_]);
    StartPoint = steps_[done_].startAfter;
    ++done_;
    Changed();
}

std::vector<const RecordedRay*> Session::VisibleRays() const
{
    std::vector<const RecordedRay*> rays;
    for (std::size_t i = FirstShownStep(steps_, done_); i < done_; ++i)
        for (const RecordedRay& ray : steps_[i].rays)
            if (ray.Drawn())
                rays.push_back(&ray);
    return rays;
}

void Session::Changed()
{
    for (const auto& listener : listeners_)
        listener();
}
