/*
 * Defines the ray position and pixel shared by the march, and the factor its diagonal reflection
 * takes.
 */
#include "trace/RayState.h"

TRayPos RayPos;
TRayPixel RayPixel;
double Sin45 = 0;
