// What the tracers draw on, the window's drawing layer, and the scene they trace on.
#pragma once

#include "kernel/trace/TraceScene.h"

#include <memory>

class Document;
class TImage;

struct TracerTarget {
    TImage* drawingLayer = nullptr;
    // Whose scene the window's presses and tracers trace on, and whose commands record the presses
    // and erases the window's handlers did; bound while a session shows that document.
    Document* document = nullptr;
};

// Bound by the main window when it is made.
extern TracerTarget Tracers;

// The document's scene to trace; without a document PlaneB itself (as it is whenever asked), with
// the built-in mirror and reflectance, as the original window traces.
std::shared_ptr<const TraceScene> TracerScene();
