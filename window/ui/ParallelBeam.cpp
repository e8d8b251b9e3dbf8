#include "window/ui/ParallelBeam.h"

#include "window/app/toolkit/TImage.h"
#include "kernel/scene/ScenePlane.h"
#include "kernel/scene/ScenePrimary.h"
#include "kernel/trace/TracePress.h"
#include "window/trace/TracerTarget.h"
#include "window/trace/Tracers.h"

void ParallelBeam(double startX, double startY, double dx, double dy)
{
    TracedRays rays;
    TraceBeam(PlaneB, PrimaryB, startX, startY, dx, dy, rays);
    DrawTracedRays(*Tracers.drawingLayer->Canvas(), rays);
}
