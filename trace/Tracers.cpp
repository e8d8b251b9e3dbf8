/*
 * Both tracers set the drawing layer's pen, march through PlaneB, report the result and then draw
 * the path if the march ended in a drawable way. A main ray may go on to launch secondary rays,
 * which never scatter again. `Tracers.drawingLayer` must be set before either is called, while the
 * recorder and scatter button may be null.
 */
#include "trace/Tracers.h"

#include "app/toolkit/TCanvas.h"
#include "app/toolkit/TControls.h"
#include "app/toolkit/TImage.h"
#include "scene/ScenePlane.h"
#include "trace/DrawRayPath.h"
#include "trace/RayMarch.h"
#include "trace/RayRecorder.h"
#include "trace/ScatterFan.h"
#include "trace/TracerTarget.h"

TracerTarget Tracers;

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

void Report(RayRole role, const MarchResult& ray, const RayPath& path, const TCanvas& canvas)
{
    // Colour and width are read back from the pen, so a colour kind that leaves the colour alone
    // still reports the one in use.
    if (Tracers.recorder)
        Tracers.recorder->Record(role, ray, path, canvas.Pen->Color, canvas.Pen->Width);
}

} // namespace

void TraceSecondaryRay(double x, double y, double dx, double dy, int colourKind, int penWidth)
{
    TCanvas& canvas = PreparePen(colourKind, penWidth);
    RayPath path;
    const MarchResult ray = MarchRay(PlaneB, x, y, dx, dy, kSecondaryVertexCap, path);
    Report(RayRole::Secondary, ray, path, canvas);
    if (ray.Drawn())
        DrawRayPath(canvas, path, ray.segments);
}

void TraceMainRay(double x, double y, double dx, double dy, int colourKind, int penWidth)
{
    TCanvas& canvas = PreparePen(colourKind, penWidth);
    RayPath path;
    const MarchResult ray = MarchRay(PlaneB, x, y, dx, dy, kMainVertexCap, path);
    // Reporting comes before the early return, so abandoned rays are heard too, and before the
    // fan, so the main ray precedes its secondaries.
    Report(RayRole::Main, ray, path, canvas);
    if (!ray.Drawn())
        return;
    DrawRayPath(canvas, path, ray.segments);
    // The fan starts from where the march ended, with the direction left after any reflections.
    // Its rays use kind 2 and width 1, so the pen stays blue and thin afterwards.
    if (ray.end == RayEnd::Absorbed && Tracers.scatterKind && Tracers.scatterKind->Checked())
        ForEachFanRay(ray.x, ray.y, ray.dx, ray.dy,
                      [](double fx0, double fy0, double fx, double fy) { TraceSecondaryRay(fx0, fy0, fx, fy, 2, 1); });
}
