// Drawing a marched path: one move and one line per segment, coordinates truncated toward zero.
#pragma once

#include "trace/RayPath.h"

class TCanvas;

void DrawRayPath(TCanvas& canvas, const RayPath& path, int segments);
