// The makers' formulas: similar triangles in the cone of light that converges on the focus.
#include "document/designer/DesignFigures.h"

#include <algorithm>

double DiagonalToFocus(double tube, double focuserHeight) { return tube / 2 + focuserHeight; }

double DiagonalForField(double aperture, double focalLength, double diagonalToFocus, double field)
{
    return field + diagonalToFocus * (aperture - field) / focalLength;
}

double IlluminatedField(double aperture, double focalLength, double diagonalToFocus, double diagonal)
{
    return std::max(0.0, (diagonal * focalLength - diagonalToFocus * aperture) / (focalLength - diagonalToFocus));
}

DesignFigures FiguresOf(const ResolvedDesign& d)
{
    DesignFigures f;
    f.focalRatio = d.focalLength / d.aperture;
    f.diagonalToFocus = DiagonalToFocus(d.tube, d.focuserHeight);
    f.illuminatedField = IlluminatedField(d.aperture, d.focalLength, f.diagonalToFocus, d.diagonal);
    f.obstructionByDiameter = d.diagonal / d.aperture;
    f.obstructionByArea = f.obstructionByDiameter * f.obstructionByDiameter;
    f.diagonalOffset = d.diagonal / (4 * f.focalRatio);
    return f;
}
