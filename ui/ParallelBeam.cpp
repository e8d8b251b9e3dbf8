/*
 * Launches up to ten blue rays parallel to the given direction, skipping starts outside the 1000 x
 * 700 picture.
 */
#include "ui/ParallelBeam.h"

#include "trace/Tracers.h"

void ParallelBeam(double startX, double startY, double dx, double dy)
{
    // k runs from -50 to 40: from (200, 300) heading (1, 0), the starts have y from 350 down to
    // 260.
    for (int k = -50; k < 50; k += 10) {
        const double x = startX + k * dy;
        const double y = startY - k * dx;
        if (x >= 0 && y >= 0 && x < 1000 && y < 700)
            TraceSecondaryRay(x, y, dx, dy, 2, 1);
    }
}
