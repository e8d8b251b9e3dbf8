#include "session/Session.h"

#include "app/Unit1.h"
#include "scene/ScenePlane.h"
#include "session/ShownSteps.h"
#include "session/StepRecorder.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {

// The role, the kind and the read-outs are the user's: whatever the handler does to them while
// the history is run again, they are as they were afterwards.
class UserChoices {
public:
    explicit UserChoices(TForm1& form)
        : form_(form), radios_{form.RadioButton1, form.RadioButton2, form.RadioButton3, form.RadioButton4,
                               form.RadioButton5},
          start_(form.Label1->Caption()), end_(form.Label2->Caption())
    {
        for (std::size_t i = 0; i < std::size(radios_); ++i)
            checked_[i] = radios_[i]->Checked();
    }
    ~UserChoices()
    {
        for (std::size_t i = 0; i < std::size(radios_); ++i)
            if (checked_[i])
                radios_[i]->SetChecked(true);
        form_.Label1->SetCaption(start_);
        form_.Label2->SetCaption(end_);
    }
    UserChoices(const UserChoices&) = delete;
    UserChoices& operator=(const UserChoices&) = delete;

private:
    TForm1& form_;
    TRadioButton* radios_[5];
    bool checked_[5];
    QString start_, end_;
};

} // namespace

Session::Session(TForm1& form, std::size_t snapshotInterval, WhenMemoryRunsOut whenMemoryRunsOut)
    : form_(form), scene_(form.Image2), erase_(form.BitBtn1), windowPress_(form.Image2->OnMouseDown),
      windowErase_(form.BitBtn1->OnClick), snapshotInterval_(snapshotInterval), whenMemoryRunsOut_(whenMemoryRunsOut)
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
    auto scene = std::make_shared<SceneStep>();
    scene->change = std::move(change);
    // The presses since the last erase, oldest first: those after the last scene step, and the ones
    // that step traced again itself.
    std::vector<ReplayedPress> later;
    for (std::size_t i = done_; i > 0; --i) {
        const Step& earlier = steps_[i - 1];
        if (earlier.kind == StepKind::Erase) {
            scene->erasedBefore = true;
            break;
        }
        if (earlier.kind == StepKind::Scene) {
            scene->erasedBefore = earlier.scene->erasedBefore;
            scene->presses = earlier.scene->presses;
            break;
        }
        later.push_back({earlier.press, earlier.startBefore});
    }
    scene->presses.insert(scene->presses.end(), later.rbegin(), later.rend());
    Step step{StepKind::Scene, {}, StartPoint, {}, {}, scene};
    Record(std::move(step), [&] {
        scene->change->Put();
        // As a fresh session of the same clicks would leave the layer.
        RestoreLayer(*form_.Image1, {});
        if (scene->erasedBefore)
            form_.BitBtn1Click(form_.BitBtn1);
        const UserChoices choices(form_);
        RunPresses(scene->presses);
    });
}

void Session::RunPress(const PressInput& in)
{
    (in.kind == RayKind::Scatter    ? form_.RadioButton2
     : in.kind == RayKind::Parallel ? form_.RadioButton3
                                    : form_.RadioButton1)->SetChecked(true);
    const bool startTaken = in.role == MouseRole::Start && InsidePlane(in.x, in.y) && PlaneB[in.x][in.y] == mcFree;
    (startTaken ? form_.RadioButton4 : form_.RadioButton5)->SetChecked(true);
    windowPress_(form_.Image2, mbLeft, ssLeft, in.x, in.y);
}

void Session::RunPresses(const std::vector<ReplayedPress>& presses)
{
    // On another scene a start may be refused that was taken: the later presses aim from where
    // the replay leaves the start, not from where they were first aimed.
    if (!presses.empty())
        StartPoint = presses.front().startBefore;
    for (const ReplayedPress& replayed : presses)
        RunPress(replayed.press);
}

template <class Action>
void Session::Record(Step step, Action&& action)
{
    // Stopped for want of memory: the command line says so and ends.
    if (outOfMemory_)
        return;
    if (layerHeld_)
        layerOwed_ = true;
    busy_ = true; // a message box of the handler runs the event loop meanwhile
    std::vector<RecordedRay> rays;
    bool ranOut = false;
    try {
        StepRecorder recorder(rays);
        action();
    } catch (const std::bad_alloc&) {
        ranOut = true;
    } catch (...) {
        // What was drawn before the failure stays drawn, so it stays in the history too.
        Commit(step, rays);
        cachedStep_ = kNoStep;
        throw;
    }
    dropped_ = 0;
    // What was drawn stays drawn, so it stays in the history too, once memory is given back.
    if (ranOut && !OutOfMemory()) {
        busy_ = false;
        return;
    }
    Commit(step, rays);
    // Its rays are not all there: traced again when asked for.
    if (ranOut)
        cachedStep_ = kNoStep;
}

void Session::Commit(Step& step, std::vector<RecordedRay>& rays)
{
    cachedStep_ = kNoStep;
    for (;;) {
        try {
            step.startAfter = StartPoint;
            step.tally = TallyOf(rays);
            steps_.steps_.resize(done_);
            snapshots_.erase(snapshots_.upper_bound(done_), snapshots_.end());
            steps_.steps_.push_back(step);
            break;
        } catch (const std::bad_alloc&) {
            // With nothing left to give, the step goes unrecorded rather than the program down.
            if (!OutOfMemory()) {
                busy_ = false;
                Changed();
                return;
            }
        }
    }
    ++done_;
    busy_ = false;
    if (step.kind == StepKind::Press) {
        cachedRays_ = std::move(rays);
        cachedStep_ = done_ - 1;
    }
    // Released while the step ran: the layer is drawn again with the step in the history.
    if (layerOwed_ && !layerHeld_)
        RedrawHeldLayer();
    // A held layer's pixels are not what the steps drew.
    if (!layerHeld_ && WantsSnapshot(done_))
        KeepSnapshot();
    Changed();
}

bool Session::WantsSnapshot(std::size_t done) const
{
    if (!snapshotInterval_)
        return false;
    std::size_t whole = WholeFrom(done);
    if (const auto kept = snapshots_.upper_bound(done); kept != snapshots_.begin())
        whole = std::max(whole, std::prev(kept)->first);
    return done - whole >= snapshotInterval_;
}

void Session::KeepSnapshot()
{
    // Without it an undo only draws more steps again; with less memory left it may be had.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            snapshots_[done_] = CaptureLayer(*form_.Image1);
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
    const std::size_t wanted = floor_ + (done_ - floor_ + 1) / 2;
    std::size_t cut = 0;
    for (std::size_t c = floor_ + 1; c <= done_; ++c)
        if (snapshots_.contains(c) || steps_[c - 1].kind != StepKind::Press) {
            cut = c;
            if (c >= wanted)
                break;
        }
    if (cut == 0) {
        // Nothing to give back but the steps that could be redone.
        if (steps_.size() == done_)
            return false;
        steps_.steps_.resize(done_);
        snapshots_.erase(snapshots_.upper_bound(done_), snapshots_.end());
        return true;
    }
    cachedStep_ = kNoStep;
    dropped_ += cut - floor_;
    floor_ = cut;
    snapshots_.erase(snapshots_.begin(), snapshots_.lower_bound(cut));
    // The steps before the last erase or scene step go altogether; those after it stay, small as
    // they are, since the layer still shows their rays.
    const std::size_t gone = WholeFrom(cut);
    steps_.steps_.erase(steps_.steps_.begin(), steps_.steps_.begin() + static_cast<std::ptrdiff_t>(gone));
    std::map<std::size_t, LayerState> shifted;
    for (auto& [key, state] : snapshots_)
        shifted.emplace(key - gone, std::move(state));
    snapshots_ = std::move(shifted);
    done_ -= gone;
    floor_ -= gone;
    return true;
}

void Session::Apply(const Step& step)
{
    if (step.kind == StepKind::Erase) {
        form_.BitBtn1Click(form_.BitBtn1);
    } else if (step.kind == StepKind::Scene) {
        RestoreLayer(*form_.Image1, {});
        if (step.scene->erasedBefore)
            form_.BitBtn1Click(form_.BitBtn1);
        RunPresses(step.scene->presses);
    } else {
        StartPoint = step.startBefore;
        RunPress(step.press);
    }
}

std::size_t Session::WholeFrom(std::size_t done) const
{
    for (std::size_t i = done; i > 0; --i)
        if (steps_[i - 1].kind != StepKind::Press)
            return i - 1;
    return 0;
}

void Session::RestoreTo(std::size_t done, bool keepSnapshots)
{
    std::size_t from = WholeFrom(done);
    auto snapshot = snapshots_.upper_bound(done);
    if (snapshot != snapshots_.begin() && (std::prev(snapshot)->first > from || std::prev(snapshot)->first == 0)) {
        --snapshot;
        RestoreLayer(*form_.Image1, snapshot->second);
        from = snapshot->first;
    } else if (from == 0) {
        RestoreLayer(*form_.Image1, {});
    }
    const UserChoices choices(form_);
    const TStartPoint start = StartPoint;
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
    StartPoint = start;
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
    dropped_ = 0;
    cachedStep_ = kNoStep;
    if (layerHeld_)
        layerOwed_ = true;
    if (steps_[done_].scene)
        steps_[done_].scene->change->TakeBack();
    RestoreTo(done_);
    StartPoint = steps_[done_].startBefore;
    Changed();
}

void Session::Redo()
{
    if (!CanRedo())
        return;
    dropped_ = 0;
    if (layerHeld_)
        layerOwed_ = true;
    const Step& step = steps_[done_];
    if (step.scene)
        step.scene->change->Put();
    {
        const UserChoices choices(form_);
        Apply(step);
    }
    StartPoint = step.startAfter;
    ++done_;
    Changed();
}

void Session::TraceAgain(std::size_t from, std::size_t to, const History::RaysUse& use)
{
    to = std::min(to, done_);
    if (from >= to)
        return;
    TImage& layer = *form_.Image1;
    const bool hadPicture = !layer.Picture->Empty();
    const TPen pen = hadPicture ? *layer.Canvas()->Pen : TPen{};
    const TBrush brush = hadPicture ? *layer.Canvas()->Brush : TBrush{};
    // The presses before a later scene step were traced on the scene it replaced: the later
    // scenes are taken back first, newest first, and put again on the way.
    std::size_t firstPress = to;
    for (std::size_t i = from; i < to && firstPress == to; ++i)
        if (steps_[i].kind == StepKind::Press)
            firstPress = i;
    std::vector<std::size_t> takenBack;
    for (std::size_t j = done_; j-- > firstPress + 1;)
        if (steps_[j].kind == StepKind::Scene) {
            steps_[j].scene->change->TakeBack();
            takenBack.push_back(j);
        }
    struct Restore {
        Session& session;
        TImage& layer;
        bool hadPicture;
        TPen pen;
        TBrush brush;
        std::vector<std::size_t>& takenBack;
        TStartPoint start = StartPoint;
        ~Restore()
        {
            StartPoint = start;
            for (auto j = takenBack.rbegin(); j != takenBack.rend(); ++j)
                session.steps_[*j].scene->change->Put();
            layer.HoldDrawing(session.layerHeld_);
            if (!hadPicture && !layer.Picture->Empty())
                layer.ClearPicture();
            else if (hadPicture) {
                *layer.Canvas()->Pen = pen;
                *layer.Canvas()->Brush = brush;
            }
        }
    } restore{*this, layer, hadPicture, pen, brush, takenBack};
    const UserChoices choices(form_);
    layer.HoldDrawing(true);
    std::vector<RecordedRay> rays;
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
        rays.clear();
        if (step.kind != StepKind::Erase) {
            StepRecorder recorder(rays);
            if (step.kind == StepKind::Scene)
                RunPresses(step.scene->presses);
            else {
                StartPoint = step.startBefore;
                RunPress(step.press);
            }
        }
        use(i, rays);
    }
}

std::vector<RecordedRay> Session::VisibleRays() const
{
    std::vector<RecordedRay> rays;
    ForEachVisibleRay([&](const RecordedRay& ray) { rays.push_back(ray); });
    return rays;
}

void Session::ForEachVisibleRay(const std::function<void(const RecordedRay&)>& use) const
{
    steps_.ForEachRays(FirstShownStep(steps_, done_), done_, [&](std::size_t, const std::vector<RecordedRay>& traced) {
        for (const RecordedRay& ray : traced)
            if (ray.Drawn())
                use(ray);
    });
}

void Session::Changed()
{
    for (const auto& listener : listeners_)
        listener();
}

void History::ForEachRays(std::size_t from, std::size_t to, const RaysUse& use) const
{
    session_.TraceAgain(from, to, use);
}

std::vector<RecordedRay> History::Rays(std::size_t step) const
{
    std::vector<RecordedRay> rays;
    ForEachRays(step, step + 1, [&](std::size_t, const std::vector<RecordedRay>& traced) { rays = traced; });
    return rays;
}
