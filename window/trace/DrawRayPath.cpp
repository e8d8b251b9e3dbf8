// A traced ray on the window's canvas, segment by segment, in the pen the canvas holds.
#include "window/trace/DrawRayPath.h"

#include "document/drawing/RaySegments.h"
#include "window/app/toolkit/TCanvas.h"

void DrawRayPath(TCanvas& canvas, const TracedRay& ray)
{
    ForEachRaySegment(ray, [&](QPoint from, QPoint to) {
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
    });
}
