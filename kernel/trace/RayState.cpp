#include "trace/RayState.h"

TRayPos RayPos;
TRayPixel RayPixel;
