// document/history/DrawingSurface.h
// A drawing layer as the steps draw on it: the window's, or a picture's without a window.
#pragma once

#include "kernel/trace/TracedRays.h"

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;
    // As the press handler draws: the layer's first use turns it white, then `rays` in paint order.
    virtual void Draw(const TracedRays& rays) = 0;
    // As the erase button: the layer white (its first use, too).
    virtual void Erase() = 0;
    // Back to before its first use: no picture; free space shows the panel beneath.
    virtual void Blank() = 0;
};
