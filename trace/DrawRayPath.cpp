/*
 * Joins the path's vertices 0 to `segments` with lines, so `segments` + 1 vertices must have been
 * written.
 */
#include "trace/DrawRayPath.h"

#include "app/toolkit/TCanvas.h"

void DrawRayPath(TCanvas& canvas, const RayPath& path, int segments)
{
    for (int j = 1; j <= segments; ++j) {
        canvas.MoveTo(static_cast<int>(path.xs[j - 1]), static_cast<int>(path.ys[j - 1]));
        canvas.LineTo(static_cast<int>(path.xs[j]), static_cast<int>(path.ys[j]));
    }
}
