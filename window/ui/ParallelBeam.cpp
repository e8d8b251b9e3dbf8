/*
 * Traces the beam on the current scene, then paints its rays on the drawing layer, which must be
 * bound beforehand.
 */
#include "window/ui/ParallelBeam.h"

#include "window/app/toolkit/TImage.h"
#include "kernel/trace/TracePress.h"
#include "window/trace/TracerTarget.h"
#include "window/trace/Tracers.h"

void ParallelBeam(double startX, double startY, double dx, double dy)
{
    TracedRays rays;
    const auto scene = TracerScene();
    TraceBeam(scene->Plane(), scene->primary, startX, startY, dx, dy, rays);
    DrawTracedRays(*Tracers.drawingLayer->Canvas(), rays);
}
