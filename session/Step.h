// One step of the history: what the user did, with what it needs to be done again and what it traced.
#pragma once

#include "trace/RayMarch.h"
#include "trace/RayRecorder.h"
#include "ui/StartPoint.h"

#include <cstdint>
#include <vector>

enum class StepKind { Press, Erase };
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

struct Step {
    StepKind kind;
    PressInput press{}; // presses only
    TStartPoint startBefore, startAfter;
    std::vector<RecordedRay> rays; // in drawing order
};
