// What the tracers draw on and read: the drawing layer and the scatter choice; who listens.
#pragma once

class RayRecorder;
class TImage;
class TRadioButton;

struct TracerTarget {
    TImage* drawingLayer = nullptr;
    const TRadioButton* scatterKind = nullptr;
    // Told of every ray marched, when set; the tracers draw the same either way.
    RayRecorder* recorder = nullptr;
};

// Bound by the main window when it is made.
extern TracerTarget Tracers;
