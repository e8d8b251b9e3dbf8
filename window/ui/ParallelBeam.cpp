#include "ui/ParallelBeam.h"

#include "app/toolkit/TImage.h"
#include "scene/ScenePlane.h"
#include "scene/ScenePrimary.h"
#include "trace/TracePress.h"
#include "trace/TracerTarget.h"
#include "trace/Tracers.h"

void ParallelBeam(double startX, double startY, double dx, double dy)
{
    TracedRays rays;
    TraceBeam(PlaneB, PrimaryB, startX, startY, dx, dy, rays);
    DrawTracedRays(*Tracers.drawingLayer->Canvas(), rays);
}
