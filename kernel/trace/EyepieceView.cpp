// Whether a ray's arrival lies within the eyepiece's cone.
#include "kernel/trace/EyepieceView.h"

#include <cmath>

bool EyepieceView::Accepts(double dx, double dy) const
{
    if (AcceptsAll())
        return true;
    const double length = std::hypot(dx, dy);
    return length > 0 && (dx * axisX + dy * axisY) >= std::cos(acceptance) * length;
}
