// The history of a window's session: every press on the picture and every erase as one step,
// kept as what it needs to be done again; undo and redo of the drawing layer and StartPoint.
#pragma once

#include "app/toolkit/Events.h"
#include "session/DrawingLayer.h"
#include "session/History.h"
#include "session/Step.h"

#include <QPointer>
#include <functional>
#include <map>
#include <vector>

class TBitBtn;
class TForm1;

// What the session does when memory runs out while it records a step.
enum class WhenMemoryRunsOut {
    DropOldest, // the window: the oldest steps can no longer be undone, and their memory is given back
    Stop,       // the command line: nothing more is done or recorded; RanOutOfMemory says so
};

class Session {
public:
    // Every this many presses in a row the layer is kept (compressed), so that an undo draws at most
    // that many steps again; 0 keeps none and redraws from the last erase (or the start).
    static constexpr std::size_t kDefaultSnapshotInterval = 32;

    // From now on the scene layer's presses and the erase button go through the session, which
    // runs the window's own handlers and records what they need to be run again.
    explicit Session(TForm1& form, std::size_t snapshotInterval = kDefaultSnapshotInterval,
                     WhenMemoryRunsOut whenMemoryRunsOut = WhenMemoryRunsOut::DropOldest);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A press of the left button on the scene layer at (x, y), as the window would take it.
    void Press(int x, int y);
    // The erase button.
    void Erase();
    // Makes `change` (see SceneChange) and traces again, on the changed scene, the presses in effect
    // since the last erase, as one step; role, kind and read-outs stay as they are.
    void ChangeScene(std::shared_ptr<const SceneChange> change);

    bool CanUndo() const { return done_ > floor_ && !busy_; }
    bool CanRedo() const { return done_ < steps_.size() && !busy_; }
    // The layer's pixels and StartPoint as before the last step in effect; role, kind and
    // read-outs stay as they are.
    void Undo();
    // The next undone step again, pixel for pixel.
    void Redo();

    // Every step recorded; the first Done() of them are in effect, the rest can be redone.
    const History& Steps() const { return steps_; }
    std::size_t Done() const { return done_; }
    // The drawn rays the layer shows: those of the steps in effect since the last erase, in drawing order.
    std::vector<RecordedRay> VisibleRays() const;
    // The same handed to `use` one by one as they are traced again, without keeping them all.
    void ForEachVisibleRay(const std::function<void(const RecordedRay&)>& use) const;

    // While held (another view covers the layer), nothing is drawn on the layer; on release it is
    // drawn again from the history, as it would be had it been drawn all along.
    void HoldLayer(bool held);

    // How many of the oldest steps the last change of the history made impossible to undo, for
    // want of memory (0 almost always).
    std::size_t DroppedSteps() const { return dropped_; }
    // With WhenMemoryRunsOut::Stop: memory ran out, and the session has stopped.
    bool RanOutOfMemory() const { return outOfMemory_; }

    // Called after every change of the history (a new step, an undo, a redo).
    void OnChange(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

private:
    friend class History;

    template <class Action>
    void Record(Step step, Action&& action);
    void Commit(Step& step, std::vector<RecordedRay>& rays);
    // Whether the layer after the first `done` steps is to be kept: that many presses were done since
    // it was last whole or kept.
    bool WantsSnapshot(std::size_t done) const;
    void KeepSnapshot();
    // Frees the memory of the oldest steps; false when there is nothing left to give.
    bool DropOldest();
    // Memory ran out: true when some was given back and the allocation may be tried again.
    bool OutOfMemory();
    void Apply(const Step& step);
    // The window's own handler for `press`, with the role and kind it had; a start the plane
    // refuses aims from the start before, as the handler does after its message (not shown again).
    void RunPress(const PressInput& press);
    void RunPresses(const std::vector<ReplayedPress>& presses);
    void TraceAgain(std::size_t from, std::size_t to, const History::RaysUse& use);
    // Where drawing the first `done` steps again starts: the last erase or scene step (which makes
    // the layer whole whatever it held), or 0.
    std::size_t WholeFrom(std::size_t done) const;
    // With keepSnapshots, keeps the layer on the way wherever KeepSnapshot would have.
    void RestoreTo(std::size_t done, bool keepSnapshots = false);
    void RedrawHeldLayer();
    void Changed();

    TForm1& form_;
    QPointer<TImage> scene_;
    QPointer<TBitBtn> erase_;
    TMouseEvent windowPress_;
    TNotifyEvent windowErase_;
    std::size_t snapshotInterval_;
    WhenMemoryRunsOut whenMemoryRunsOut_;
    History steps_{*this};
    std::size_t done_ = 0;
    // The first floor_ steps cannot be undone (memory ran out); the layer after them is kept.
    std::size_t floor_ = 0;
    std::size_t dropped_ = 0;
    bool outOfMemory_ = false;
    // The layer after the first `key` steps.
    std::map<std::size_t, LayerState> snapshots_;
    bool busy_ = false;
    // Held, and whether the history changed meanwhile (the layer's pixels lag behind it).
    bool layerHeld_ = false;
    bool layerOwed_ = false;
    // The rays of the press just recorded, which whatever follows the history asks for at once.
    std::size_t cachedStep_ = kNoStep;
    std::vector<RecordedRay> cachedRays_;
    std::vector<std::function<void()>> listeners_;
    static constexpr std::size_t kNoStep = ~std::size_t{0};
};
