// The history of a window's session: every press on the picture and every erase as one step,
// with the rays it traced; undo and redo of the drawing layer and StartPoint.
#pragma once

#include "app/toolkit/Events.h"
#include "session/DrawingLayer.h"
#include "session/Step.h"

#include <QPointer>
#include <functional>
#include <map>
#include <vector>

class TBitBtn;
class TForm1;

class Session {
public:
    // Every this many steps the layer is kept whole, so that an undo redraws at most that many
    // steps; 0 keeps none and redraws from the last erase (or the start).
    static constexpr std::size_t kDefaultSnapshotInterval = 64;

    // From now on the scene layer's presses and the erase button go through the session, which
    // runs the window's own handlers and records what they traced.
    explicit Session(TForm1& form, std::size_t snapshotInterval = kDefaultSnapshotInterval);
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

    bool CanUndo() const { return done_ > 0 && !busy_; }
    bool CanRedo() const { return done_ < steps_.size() && !busy_; }
    // The layer's pixels and StartPoint as before the last step in effect; role, kind and
    // read-outs stay as they are.
    void Undo();
    // The next undone step again, pixel for pixel.
    void Redo();

    // Every step recorded; the first Done() of them are in effect, the rest can be redone.
    const std::vector<Step>& Steps() const { return steps_; }
    std::size_t Done() const { return done_; }
    // The drawn rays the layer shows: those of the steps in effect since the last erase, in drawing order.
    std::vector<const RecordedRay*> VisibleRays() const;

    // While held (another view covers the layer), nothing is drawn on the layer; on release it is
    // drawn again from the history, as it would be had it been drawn all along.
    void HoldLayer(bool held);

    // Called after every change of the history (a new step, an undo, a redo).
    void OnChange(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

private:
    template <class Action>
    void Record(Step step, Action&& action);
    void Apply(const Step& step);
    void Retrace(Step& step);
    // With keepSnapshots, keeps the layer whole on the way at each multiple of the interval that has
    // no snapshot yet.
    void RestoreTo(std::size_t done, bool keepSnapshots = false);
    void RedrawHeldLayer();
    void Changed();

    TForm1& form_;
    QPointer<TImage> scene_;
    QPointer<TBitBtn> erase_;
    TMouseEvent windowPress_;
    TNotifyEvent windowErase_;
    std::size_t snapshotInterval_;
    std::vector<Step> steps_;
    std::size_t done_ = 0;
    // The layer after the first `key` steps.
    std::map<std::size_t, LayerState> snapshots_;
    bool busy_ = false;
    // Held, and whether the history changed meanwhile (the layer's pixels lag behind it).
    bool layerHeld_ = false;
    bool layerOwed_ = false;
    std::vector<std::function<void()>> listeners_;
};
