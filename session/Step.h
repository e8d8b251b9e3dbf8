// One step of the history: what the user did, with what it needs to be done again and what it traced.
#pragma once

#include "trace/RayMarch.h"
#include "trace/RayRecorder.h"
#include "ui/StartPoint.h"

#include <cstdint>
#include <memory>
#include <vector>

enum class StepKind { Press, Erase, Scene };
enum class MouseRole { Start, End };
enum class RayKind { Single, Scatter, Parallel };

struct RayVertex {
    double x, y;
};

// A ray as a tracer marched it: the march's result, its vertices (see RayRecorder::Record) and its pen.
struct RecordedRay {
    RayRole role;
    MarchResult march;
    std::vector<RayVertex> vertices;
    std::uint32_t penColour;
    int penWidth;
    bool Drawn() const { return march.Drawn(); }
};

// A press on the picture at (x, y), with the role and the ray kind in force when it came.
struct PressInput {
    int x, y;
    MouseRole role;
    RayKind kind;
};

// What a scene step changes beneath the drawing: a whole new scene, or an edit of the current one.
// Put makes the change (again, for redo); TakeBack returns to the scene as it was before.
class SceneChange {
public:
    virtual ~SceneChange() = default;
    virtual void Put() const = 0;
    virtual void TakeBack() const = 0;
};

struct Step {
    StepKind kind;
    PressInput press{}; // presses only
    TStartPoint startBefore, startAfter;
    std::vector<RecordedRay> rays; // in drawing order; a scene step's are the re-trace on the new scene
    std::shared_ptr<const SceneChange> scene; // scene steps only
    bool erasedBefore = false; // scene steps: an erase began the drawing they re-trace
};
