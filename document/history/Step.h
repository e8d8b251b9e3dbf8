// One step of the history: what the user did, with what it needs to be done again and what the counts need of it.
#pragma once

#include "kernel/study/Starlight.h"
#include "kernel/trace/RayFate.h"
#include "kernel/trace/TracePress.h"
#include "kernel/trace/TraceScene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A starlight step draws as a press does (the layer keeps what was drawn before it), but of the
// user's input only keeps its angle and rows, and leaves the start point where it was.
enum class StepKind { Press, Erase, Scene, Starlight };

// Whether a step draws on the layer as it stands rather than making it anew.
inline bool DrawsOnLayer(StepKind kind) { return kind == StepKind::Press || kind == StepKind::Starlight; }

// A press as a scene step traces it again: its input and the start point it was aimed from; or,
// when `starlight` is set, a starlight step instead (its press is not read).
struct ReplayedPress {
    PressInput press;
    TStartPoint startBefore;
    std::optional<StarlightInput> starlight = std::nullopt;
};

// What a scene step changes beneath the drawing: a whole new scene, or an edit of the current one.
// Put makes the change (again, for redo); TakeBack returns to the scene as it was before.
class SceneChange {
public:
    virtual ~SceneChange() = default;
    virtual void Put() const = 0;
    virtual void TakeBack() const = 0;
};

// Where a step's rays ended, as much as the counts need and no more, so that the status line never
// traces the history again: the first main ray's march and last vertex, and of the secondary rays
// (and of all the main rays, for starlight's many) the number that left or were abandoned, and
// the wall pixel of each absorbed one (the eyepiece is a rectangle of wall pixels).
struct StepTally {
    struct MainEnd {
        MarchResult march;
        PixelPoint last;
    };
    struct Pixel {
        std::int16_t x, y;
    };
    std::optional<MainEnd> main;
    int secondaryLeft = 0, secondaryAbandoned = 0;
    std::vector<Pixel> secondaryAbsorbed;
    std::vector<float> secondaryAbsorbedWeight; // what each of them carried (1 for a beam ray)
    int mainLeft = 0, mainAbandoned = 0;
    std::vector<Pixel> mainAbsorbed;
    // Over the main rays: the exact scattered shares their fans sent into the eyepiece, the part of
    // them within its cone, and how many main rays reached it within the cone.
    double scattered = 0, acceptedScattered = 0;
    int mainsAccepted = 0;

    bool HasSecondary() const { return secondaryLeft + secondaryAbandoned > 0 || !secondaryAbsorbed.empty(); }
};

// The tally of rays as a step traced them; none when it traced nothing.
std::shared_ptr<const StepTally> TallyOf(const TracedRays& rays);

// A scene step's own part: the change, and the presses since the last erase that it traces again.
struct SceneStep {
    std::shared_ptr<const SceneChange> change;
    bool erasedBefore = false; // an erase began the drawing it re-traces
    std::vector<ReplayedPress> presses;
};

// The rays themselves are not kept: tracing is deterministic, so History::Rays traces them again.
struct Step {
    StepKind kind;
    PressInput press{}; // presses only
    TStartPoint startBefore, startAfter;
    std::shared_ptr<const StepTally> tally; // none when the step traced nothing
    std::shared_ptr<const SceneStep> scene; // scene steps only
    StarlightInput starlight{};             // starlight steps only
    // The scene it was traced on (a scene step's: the one after its change), shared by the steps
    // between two changes of the scene.
    std::shared_ptr<const TraceScene> traced = nullptr;
    // Kept by the history: how many steps back from this one the layer was last made whole (0 for
    // an erase or a scene step, and for a press with none before it).
    std::size_t sinceWhole = 0;
};
