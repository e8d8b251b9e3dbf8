// What the tracers draw on: the window's drawing layer.
#pragma once

class TImage;

struct TracerTarget {
    TImage* drawingLayer = nullptr;
};

// Bound by the main window when it is made.
extern TracerTarget Tracers;
