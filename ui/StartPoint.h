// The last accepted start point: whole pixel coordinates, (0, 0) until the first one.
#pragma once

struct TStartPoint {
    double x = 0, y = 0;
};

extern TStartPoint StartPoint;
