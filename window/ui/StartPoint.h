// The last accepted start point: whole pixel coordinates, (0, 0) until the first one.
#pragma once

#include "kernel/trace/TracePress.h"

extern TStartPoint StartPoint;
