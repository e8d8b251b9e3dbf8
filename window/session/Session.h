// The history of a window's session: every press on the picture and every erase as one step,
// kept in the document as what it needs to be done again; undo and redo of the drawing layer and
// StartPoint.
#pragma once

#include "document/history/History.h"
#include "document/history/Step.h"
#include "window/session/DrawingLayer.h"

#include <functional>
#include <map>
#include <vector>

class Document;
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

    // From now on the presses the window's handler traces and the erase button's presses are
    // recorded in the document's history, which the session draws again on undo and redo.
    Session(TForm1& form, Document& document, std::size_t snapshotInterval = kDefaultSnapshotInterval,
            WhenMemoryRunsOut whenMemoryRunsOut = WhenMemoryRunsOut::DropOldest);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A press of the left button on the scene layer at (x, y), as the window would take it.
    void Press(int x, int y);
    // The erase button.
    void Erase();
    // Starlight through the scene's entrance (TraceStarlight), traced and drawn as one step like a
    // press; the start point, role and kind stay as they are.
    void Starlight(const StarlightInput& input);
    // Makes `change` (see SceneChange) and traces again, on the changed scene, the presses in effect
    // since the last erase, as one step; role and kind stay as they are, the start read-out as after Undo.
    void ChangeScene(std::shared_ptr<const SceneChange> change);
    // The last starlight since the last erase moved to `input`: the drawing since that erase traced
    // again with it so, as one scene step that changes nothing beneath; nothing when there is none.
    void MoveStarlight(const StarlightInput& input);

    bool CanUndo() const { return Done() > floor_; }
    bool CanRedo() const { return Done() < steps_.size(); }
    // The layer's pixels and StartPoint as before the last step in effect; role and kind stay as
    // they are, and in the end-point role the start read-out shows the start the next ray uses.
    void Undo();
    // The next undone step again, pixel for pixel; the read-out as after Undo.
    void Redo();

    // Every step recorded; the first Done() of them are in effect, the rest can be redone.
    const History& Steps() const { return steps_; }
    std::size_t Done() const { return steps_.Done(); }
    // The drawn rays the layer shows: those of the steps in effect since the last erase, in drawing order.
    TracedRays VisibleRays() const;
    // The same handed to `use` one by one as they are traced again, without keeping them all.
    void ForEachVisibleRay(const std::function<void(const TracedRay&)>& use) const;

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
    // A step the window did, with the rays it drew; recorded unless the session has stopped.
    void Record(Step step, TracedRays rays);
    void Commit(Step& step, TracedRays& rays);
    // Makes `scene`'s change and records its re-trace as one step.
    void Retrace(const std::shared_ptr<const SceneStep>& scene);
    // Whether the layer after the first `done` steps is to be kept: that many presses were done since
    // it was last whole or kept, or the last of them is a starlight.
    bool WantsSnapshot(std::size_t done) const;
    void KeepSnapshot();
    // Frees the memory of the oldest steps; false when there is nothing left to give.
    bool DropOldest();
    // Memory ran out: true when some was given back and the allocation may be tried again.
    bool OutOfMemory();
    // Draws `step` on the layer again, as the window drew it.
    void Apply(const Step& step);
    // The layer as the window's press draws `traced`.
    void Draw(const TracedPress& traced);
    // With keepSnapshots, keeps the layer on the way wherever KeepSnapshot would have.
    void RestoreTo(std::size_t done, bool keepSnapshots = false);
    void RedrawHeldLayer();
    // In the end-point role the start read-out shows StartPoint, which the next ray is aimed from.
    void ShowStart();
    void Changed();

    TForm1& form_;
    const Document& document_;
    History& steps_; // the document's
    std::size_t snapshotInterval_;
    WhenMemoryRunsOut whenMemoryRunsOut_;
    // The first floor_ steps cannot be undone (memory ran out); the layer after them is kept.
    std::size_t floor_ = 0;
    std::size_t dropped_ = 0;
    bool outOfMemory_ = false;
    // The layer after the first `key` steps.
    std::map<std::size_t, LayerState> snapshots_;
    // Held, and whether the history changed meanwhile (the layer's pixels lag behind it).
    bool layerHeld_ = false;
    bool layerOwed_ = false;
    std::vector<std::function<void()>> listeners_;
};
