// What the tracers draw on and read: the drawing layer and the scatter choice.
#pragma once

class TImage;
class TRadioButton;

struct TracerTarget {
    TImage* drawingLayer = nullptr;
    const TRadioButton* scatterKind = nullptr;
};

// Bound by the main window when it is made.
extern TracerTarget Tracers;
