// The defaults a telescope maker starts from, worked out from the aperture and the focal length.
#include "document/designer/TelescopeDesign.h"

#include "document/designer/DesignFigures.h"

#include <algorithm>
#include <cmath>

// Completes a maker's design by copying what is given and deriving the rest. Order matters: the
// front needs the tube, the field stop the drawtube, and the diagonal nearly all of them.
ResolvedDesign ResolveDesign(const TelescopeDesign& d)
{
    ResolvedDesign r;
    r.aperture = d.aperture;
    r.focalLength = d.focalLength;
    r.primary = d.primary;
    r.tube = d.tube.value_or(1.15 * d.aperture + 10);
    r.front = d.front.value_or(r.tube);
    r.focuserDiameter = d.focuserDiameter.value_or(31.75);
    r.focuserHeight = d.focuserHeight.value_or(60);
    // Rounds in tenths of a millimetre: 31.75 gives round(269.875) / 10 = 27.0.
    r.fieldStop = d.fieldStop.value_or(std::round(8.5 * r.focuserDiameter) / 10);
    r.dewShield = d.dewShield.value_or(0);
    r.scale = d.scale;
    r.baffles = d.baffles;
    r.diagonalOffset = d.diagonalOffset;
    if (d.diagonal) {
        r.diagonal = *d.diagonal;
    } else {
        const double field = std::min(kDefaultIlluminatedField, r.fieldStop);
        const double needed = DiagonalForField(r.aperture, r.focalLength, DiagonalToFocus(r.tube, r.focuserHeight), field);
        // The tiny subtraction keeps floating-point noise from adding a millimetre: 50.0000000001
        // stays 50, not 51.
        r.diagonal = std::ceil(needed - 1e-9);
    }
    return r;
}
