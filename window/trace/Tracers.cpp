// The tracers: the rays the kernel marches, drawn on the drawing layer.
#include "window/trace/Tracers.h"

#include "window/app/toolkit/TCanvas.h"
#include "window/app/toolkit/TImage.h"
#include "document/drawing/PaintOrder.h"
#include "window/trace/DrawRayPath.h"
#include "window/trace/TracerTarget.h"

namespace {

// The pen belongs to the layer's canvas and outlasts the call, so a colour kind other than 0, 1 or
// 2 draws in whatever colour was set last. Tracers.drawingLayer must be bound first, as it is
// dereferenced unchecked.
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

void DrawTracedRays(TCanvas& canvas, std::span<const TracedRay> rays)
{
    ForEachInPaintOrder(rays, [&](const TracedRay& ray) {
        const RayPen pen = PenOf(ray);
        canvas.Pen->Color = FromQRgb(pen.colour);
        canvas.Pen->Width = pen.width;
        // A ray painted beneath may colour only pixels still showing the layer's background, so it
        // leaves lines already drawn intact; nullopt lifts that limit for the next ray.
        canvas.Pen->OnlyOnto = PaintedBeneath(ray) ? std::optional(FromQRgb(kLayerBackground)) : std::nullopt;
        DrawRayPath(canvas, ray);
    });
    // PreparePen sets only colour and width, so a limit left here would also restrict the next ray
    // drawn through it.
    canvas.Pen->OnlyOnto.reset();
}

namespace {

// The ray asked for goes in the pen the caller chose; what it brings along, its fan, in its own.
void DrawInPen(TCanvas& canvas, const TracedRays& rays)
{
    // Relies on the tracer having put the ray asked for first: an empty list would make front()
    // undefined.
    DrawRayPath(canvas, rays.front());
    DrawTracedRays(canvas, std::span(rays).subspan(1));
}

} // namespace

void TraceSecondaryRay(double x, double y, double dx, double dy, int colourKind, int penWidth)
{
    TCanvas& canvas = PreparePen(colourKind, penWidth);
    TracedRays rays;
    const auto scene = TracerScene();
    TraceSecondary(scene->Plane(), scene->primary, x, y, dx, dy, RaySource::PressFan, rays);
    DrawInPen(canvas, rays);
}

void TraceMainRay(double x, double y, double dx, double dy, int colourKind, int penWidth, bool fan)
{
    TCanvas& canvas = PreparePen(colourKind, penWidth);
    TracedRays rays;
    const auto scene = TracerScene();
    TraceMain(scene->Plane(), scene->primary, scene->reflectance, x, y, dx, dy, RaySource::PressMain, fan, rays);
    DrawInPen(canvas, rays);
}
