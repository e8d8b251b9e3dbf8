#include "window/trace/DrawRayPath.h"

#include "window/app/toolkit/TCanvas.h"

void DrawRayPath(TCanvas& canvas, const std::vector<RayVertex>& path, int segments)
{
    for (int j = 1; j <= segments; ++j) {
        canvas.MoveTo(static_cast<int>(path[j - 1].x), static_cast<int>(path[j - 1].y));
        canvas.LineTo(static_cast<int>(path[j].x), static_cast<int>(path[j].y));
    }
}
