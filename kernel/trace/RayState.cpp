/*
 * Defines the plain globals MarchRay writes, one unsynchronised copy per process.
 */
#include "kernel/trace/RayState.h"

TRayPos RayPos;
TRayPixel RayPixel;
