// The window's view of the document's session: the drawing layer the document's commands draw on,
// the pixels kept of it so that an undo draws little again, and the start read-out and StartPoint
// following the document's start point.
#pragma once

#include "document/history/DrawingSurface.h"
#include "document/history/History.h"
#include "document/history/LayerKeeper.h"
#include "document/history/SessionCommands.h"
#include "document/history/Step.h"
#include "window/session/DrawingLayer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class Document;
class TForm1;

class Session {
public:
    static constexpr std::size_t kDefaultSnapshotInterval = SessionCommands::kDefaultSnapshotInterval;

    // From now on the presses the window's handler traces and the erase button's presses are
    // recorded in the document's history, whose commands draw on the window's drawing layer.
    Session(TForm1& form, Document& document, std::size_t snapshotInterval = kDefaultSnapshotInterval,
            WhenMemoryRunsOut whenMemoryRunsOut = WhenMemoryRunsOut::DropOldest);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A press of the left button on the scene layer at (x, y), as the window would take it.
    void Press(int x, int y);
    // The erase button.
    void Erase();
    // The document's commands, as the window's menus give them (see SessionCommands).
    void Starlight(const StarlightInput& input) { commands_.Starlight(input); }
    void ChangeScene(std::shared_ptr<const SceneChange> change) { commands_.ChangeScene(std::move(change)); }
    void MoveStarlight(const StarlightInput& input) { commands_.MoveStarlight(input); }
    bool CanUndo() const { return commands_.CanUndo(); }
    bool CanRedo() const { return commands_.CanRedo(); }
    // The layer's pixels and StartPoint as before the last step in effect; role and kind stay as
    // they are, and in the end-point role the start read-out shows the start the next ray uses.
    void Undo() { commands_.Undo(); }
    // The next undone step again, pixel for pixel; the read-out as after Undo.
    void Redo() { commands_.Redo(); }

    const History& Steps() const { return commands_.Steps(); }
    std::size_t Done() const { return commands_.Done(); }
    TracedRays VisibleRays() const { return commands_.VisibleRays(); }
    void ForEachVisibleRay(const std::function<void(const TracedRay&)>& use) const { commands_.ForEachVisibleRay(use); }

    // While held (another view covers the layer), nothing is drawn on the layer; on release it is
    // drawn again from the history, as it would be had it been drawn all along.
    void HoldLayer(bool held);

    std::size_t DroppedSteps() const { return commands_.DroppedSteps(); }
    bool RanOutOfMemory() const { return commands_.RanOutOfMemory(); }

    // Called after every change of the history (a new step, an undo, a redo), once the window shows it.
    // Those given here stop with the session.
    void OnChange(std::function<void()> listener) { listeners_.push_back(commands_.OnChange(std::move(listener))); }

private:
    // The drawing layer, Image1, as the window's handlers draw on it, and the pixels kept of it.
    class Layer : public DrawingSurface, public LayerKeeper {
    public:
        explicit Layer(TForm1& form) : form_(form) {}
        void Draw(const TracedRays& rays) override;
        void Erase() override;
        void Blank() override;
        bool Keep(std::uint64_t id) override;
        void PutBack(std::uint64_t id) override;
        void Forget(std::uint64_t id) override;

        // Held: the pixels are not what the steps drew, and none is kept.
        bool held = false;

    private:
        TForm1& form_;
        std::map<std::uint64_t, LayerState> kept_;
    };

    // The document's change as the window shows it: StartPoint, the start read-out, a held layer's debt.
    void Follow();
    void RedrawHeldLayer();

    TForm1& form_;
    Document& document_;
    SessionCommands& commands_; // the document's
    Layer layer_;
    // Whether the history changed while the layer was held (its pixels lag behind it).
    bool layerOwed_ = false;
    std::vector<std::size_t> listeners_;
};
