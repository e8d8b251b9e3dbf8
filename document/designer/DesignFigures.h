// The figures telescope makers judge a Newtonian by, from its design in millimetres.
#pragma once

#include "document/designer/TelescopeDesign.h"

struct DesignFigures {
    double focalRatio;            // N = f / D
    double diagonalToFocus;       // L = tube / 2 + focuser height
    double illuminatedField;      // fully illuminated field at the focal plane; 0 when not even its centre is
    double obstructionByDiameter; // d / D
    double obstructionByArea;     // (d / D)^2
    double diagonalOffset;        // d / (4 N)
};

// The distance along the light from the diagonal's centre to the focus: the half tube up to the
// wall, then the focuser height above it.
double DiagonalToFocus(double tube, double focuserHeight);

// The minor axis that fully illuminates a field of `field` at the focal plane: d = F + L (D - F) / f.
double DiagonalForField(double aperture, double focalLength, double diagonalToFocus, double field);

// The same solved for the field: F = (d f - L D) / (f - L), no less than 0.
double IlluminatedField(double aperture, double focalLength, double diagonalToFocus, double diagonal);

DesignFigures FiguresOf(const ResolvedDesign& design);
