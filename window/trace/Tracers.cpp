// The tracers: the rays the kernel marches, drawn on the drawing layer.
#include "window/trace/Tracers.h"

#include "window/app/toolkit/TCanvas.h"
#include "window/app/toolkit/TImage.h"
#include "window/trace/DrawRayPath.h"
#include "window/trace/TracerTarget.h"

namespace {

TCanvas& PreparePen(int colourKind, int penWidth)
{
    TCanvas& canvas = *Tracers.drawingLayer->Canvas();
    switch (colourKind) {
    case 0: canvas.Pen->Color = clBlack; break;
    case 1: canvas.Pen->Color = clRed; break;
    case 2: canvas.Pen->Color = clBlue; break;
    default: break;
    }
    canvas.Pen->Width = penWidth;
    return canvas;
}

} // namespace

void DrawTracedRays(TCanvas& canvas, const TracedRays& rays)
{
    for (const TracedRay& ray : rays) {
        canvas.Pen->Color = ray.penColour;
        canvas.Pen->Width = ray.penWidth;
        if (ray.Drawn())
            DrawRayPath(canvas, ray.vertices, ray.march.segments);
    }
}

void TraceSecondaryRay(double x, double y, double dx, double dy, int colourKind, int penWidth)
{
    TCanvas& canvas = PreparePen(colourKind, penWidth);
    TracedRays rays;
    const auto scene = TracerScene();
    TraceSecondary(scene->Plane(), scene->primary, x, y, dx, dy, canvas.Pen->Color, canvas.Pen->Width, rays);
    DrawTracedRays(canvas, rays);
}

void TraceMainRay(double x, double y, double dx, double dy, int colourKind, int penWidth, bool fan)
{
    TCanvas& canvas = PreparePen(colourKind, penWidth);
    TracedRays rays;
    const auto scene = TracerScene();
    TraceMain(scene->Plane(), scene->primary, scene->reflectance, x, y, dx, dy, canvas.Pen->Color, canvas.Pen->Width, fan, rays);
    DrawTracedRays(canvas, rays);
}
