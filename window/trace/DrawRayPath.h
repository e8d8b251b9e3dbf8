// Drawing a marched path: one move and one line per segment, coordinates truncated toward zero.
#pragma once

#include "kernel/trace/TracedRays.h"

#include <vector>

class TCanvas;

void DrawRayPath(TCanvas& canvas, const std::vector<RayVertex>& path, int segments);
