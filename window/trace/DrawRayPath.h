// Drawing a traced ray on a canvas: one move and one line per segment (RaySegments.h).
#pragma once

#include "kernel/trace/TracedRays.h"

class TCanvas;

// Draws `ray`'s path, if it ended, in the canvas's pen.
void DrawRayPath(TCanvas& canvas, const TracedRay& ray);
