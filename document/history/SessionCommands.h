// The session's commands on the document: press, erase, starlight, scene change, undo and redo,
// each recorded as a step of the history and drawn on whatever layer is attached, with the start
// point the next ray is aimed from and what is done when memory runs out.
#pragma once

#include "document/history/History.h"
#include "document/history/Step.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class Document;
class DrawingSurface;
class LayerKeeper;

// What the commands do when memory runs out while they record a step.
enum class WhenMemoryRunsOut {
    DropOldest, // the window: the oldest steps can no longer be undone, and their memory is given back
    Stop,       // the command line: nothing more is done or recorded; RanOutOfMemory says so
};

// What the last change of the history was.
enum class HistoryChange {
    Recorded,     // a press, an erase or a starlight
    SceneChanged, // a scene step: the start may have moved
    Undone,
    Redone,
};

class SessionCommands {
public:
    // Every this many presses in a row the layer is kept, so that an undo draws at most that many
    // steps again; 0 keeps none and redraws from the last erase (or the start).
    static constexpr std::size_t kDefaultSnapshotInterval = 32;

    // Records in `document`'s history, tracing on its scene.
    explicit SessionCommands(Document& document);
    SessionCommands(const SessionCommands&) = delete;
    SessionCommands& operator=(const SessionCommands&) = delete;

    // From now on the steps are drawn on `surface` (none: drawn nowhere), and `keeper` (none: nothing
    // kept) keeps it every `snapshotInterval` presses. The history is not drawn at once.
    void DrawOn(DrawingSurface* surface, LayerKeeper* keeper, std::size_t snapshotInterval = kDefaultSnapshotInterval);
    void SetWhenMemoryRunsOut(WhenMemoryRunsOut whenMemoryRunsOut) { whenMemoryRunsOut_ = whenMemoryRunsOut; }

    // A press at (x, y) in the document's kind and role, traced, drawn and recorded as the window
    // takes it: in the start role it sets the start point unless the place is refused (StartRefused
    // says so), and the role turns to the end point; either role fires its rays.
    void Press(int x, int y);
    bool StartRefused() const { return startRefused_; }
    // A press that the window's handler traced and drew itself: recorded, and its start kept.
    void Pressed(const PressInput& press, const TStartPoint& startBefore, TracedPress&& traced);
    // The erase: the layer white, recorded; Erased records one that the window's button drew.
    void Erase();
    void Erased();
    // Starlight through the scene's entrance, traced and drawn as one step like a press; the start
    // point, role and kind stay as they are.
    void Starlight(const StarlightInput& input);
    // Makes `change` (see SceneChange) and traces again, on the changed scene, the presses in effect
    // since the last erase, as one step; role and kind stay as they are.
    void ChangeScene(std::shared_ptr<const SceneChange> change);
    // The last starlight since the last erase moved to `input`: the drawing since that erase traced
    // again with it so, as one scene step that changes nothing beneath; nothing when there is none.
    void MoveStarlight(const StarlightInput& input);

    bool CanUndo() const { return Done() > floor_; }
    bool CanRedo() const { return Done() < steps_.size(); }
    // The layer and the start point as before the last step in effect.
    void Undo();
    // The next undone step again, pixel for pixel.
    void Redo();
    // The layer drawn again from the steps in effect, kept on the way wherever a step would have
    // kept it: for a layer whose pixels lagged behind the steps.
    void DrawAgain();

    // The start point the next ray is aimed from.
    const TStartPoint& Start() const { return start_; }
    // Every step recorded; the first Done() of them are in effect, the rest can be redone.
    const History& Steps() const { return steps_; }
    std::size_t Done() const { return steps_.Done(); }
    // The drawn rays the layer shows: those of the steps in effect since the last erase, in drawing order.
    TracedRays VisibleRays() const;
    // The same handed to `use` one by one as they are traced again, without keeping them all.
    void ForEachVisibleRay(const std::function<void(const TracedRay&)>& use) const;

    // How many of the oldest steps the last change of the history made impossible to undo, for
    // want of memory (0 almost always).
    std::size_t DroppedSteps() const { return dropped_; }
    // With WhenMemoryRunsOut::Stop: memory ran out, and the commands have stopped.
    bool RanOutOfMemory() const { return outOfMemory_; }

    // Called after every change of the history (a new step, an undo, a redo), in the order they
    // were given; LastChange says which change. The number given back stops it (Unlisten).
    std::size_t OnChange(std::function<void()> listener);
    void Unlisten(std::size_t listener) { listeners_.erase(listener); }
    HistoryChange LastChange() const { return last_; }

private:
    // A step done, with the rays it drew; recorded unless the commands have stopped.
    void Record(Step step, TracedRays rays, HistoryChange change);
    void Commit(Step& step, TracedRays& rays);
    // Makes `scene`'s change and records its re-trace as one step.
    void Retrace(const std::shared_ptr<const SceneStep>& scene);
    // Whether the layer after the first `done` steps is to be kept: that many presses were done since
    // it was last whole or kept, or the last of them is a starlight.
    bool WantsSnapshot(std::size_t done) const;
    void KeepSnapshot();
    // The layer kept as what the first `done` steps drew; false when it was not.
    bool KeepAt(std::size_t done);
    // The kept layers after the first `done` steps forgotten.
    void ForgetSnapshotsAfter(std::size_t done);
    // Frees the memory of the oldest steps; false when there is nothing left to give.
    bool DropOldest();
    // Memory ran out: true when some was given back and the allocation may be tried again.
    bool OutOfMemory();
    void Draw(const TracedRays& rays);
    // With keepSnapshots, keeps the layer on the way wherever KeepSnapshot would have.
    void RestoreTo(std::size_t done, bool keepSnapshots = false);
    void Changed(HistoryChange change);

    Document& document_;
    History& steps_; // the document's
    DrawingSurface* surface_ = nullptr;
    LayerKeeper* keeper_ = nullptr;
    std::size_t snapshotInterval_ = kDefaultSnapshotInterval;
    WhenMemoryRunsOut whenMemoryRunsOut_ = WhenMemoryRunsOut::DropOldest;
    TStartPoint start_{};
    bool startRefused_ = false;
    // The first floor_ steps cannot be undone (memory ran out); the layer after them is kept.
    std::size_t floor_ = 0;
    std::size_t dropped_ = 0;
    bool outOfMemory_ = false;
    // The keeper's id of the layer after the first `key` steps.
    std::map<std::size_t, std::uint64_t> snapshots_;
    std::uint64_t nextSnapshot_ = 0;
    HistoryChange last_ = HistoryChange::Recorded;
    std::map<std::size_t, std::function<void()>> listeners_;
    std::size_t nextListener_ = 0;
};
