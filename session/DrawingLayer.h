// Taking and putting back what the drawing layer holds, and drawing a recorded press again.
#pragma once

#include "app/toolkit/TCanvas.h"
#include "session/Step.h"

#include <QImage>
#include <vector>

class TImage;

// No picture yet (the face beneath shows), or the pixels with the canvas's pen and brush.
struct LayerState {
    bool empty = true;
    QImage pixels;
    TPen pen;
    TBrush brush;
};

LayerState CaptureLayer(TImage& layer);
void RestoreLayer(TImage& layer, const LayerState& state);

// What a press did to the layer, from its recorded rays: the canvas's first use, each ray's pen,
// and the paths of the drawn rays, in the order the tracers drew them. Drawing is deterministic,
// so the pixels come out as they did the first time.
void RedrawPress(TImage& layer, const std::vector<RecordedRay>& rays);
