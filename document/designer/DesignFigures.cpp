// The makers' formulas: similar triangles in the cone of light that converges on the focus, and
// the sphere's aberration against the paraboloid it stands in for.
#include "document/designer/DesignFigures.h"

#include <algorithm>
#include <cmath>

double DiagonalToFocus(double tube, double focuserHeight) { return tube / 2 + focuserHeight; }

double DiagonalForField(double aperture, double focalLength, double diagonalToFocus, double field)
{
    return field + diagonalToFocus * (aperture - field) / focalLength;
}

double IlluminatedField(double aperture, double focalLength, double diagonalToFocus, double diagonal)
{
    return std::max(0.0, (diagonal * focalLength - diagonalToFocus * aperture) / (focalLength - diagonalToFocus));
}

// The sphere of radius 2f departs from the paraboloid by r^4 / (64 f^3) at radius r, so at the
// edge, r = D / 2, by D^4 / (1024 f^3); reflection doubles that in the wavefront, D^4 / (512 f^3)
// at the paraxial focus. Refocusing to balance it (W = a (rho^4 - rho^2)) leaves a quarter:
// D^4 / (2048 f^3) = D / (2048 N^3).
double SphereWavefrontPeakToValley(double aperture, double focalRatio)
{
    return aperture / (2048 * focalRatio * focalRatio * focalRatio);
}

DesignFigures FiguresOf(const ResolvedDesign& d)
{
    DesignFigures f;
    f.focalRatio = d.focalLength / d.aperture;
    f.diagonalToFocus = DiagonalToFocus(d.tube, d.focuserHeight);
    f.diagonalField = IlluminatedField(d.aperture, d.focalLength, f.diagonalToFocus, d.diagonal);
    // The bore runs from the tube's inside wall up to the focal plane, a length h = focuser height.
    // The cone to a field point at height y has, h before the focal plane, its chief ray at
    // y (1 - h/f) and a half-width D h / (2f); it passes the bore of diameter b unclipped while
    // y (1 - h/f) + D h / (2f) <= b / 2, so the field is F = (b f - h D) / (f - h): the diagonal's
    // formula with the bore for the diagonal and h for L.
    f.drawtubeField = IlluminatedField(d.aperture, d.focalLength, d.focuserHeight, d.focuserDiameter);
    f.fieldLimitedBy = f.drawtubeField < f.diagonalField ? FieldLimit::Drawtube : FieldLimit::Diagonal;
    f.illuminatedField = std::min(f.diagonalField, f.drawtubeField);
    f.obstructionByDiameter = d.diagonal / d.aperture;
    f.obstructionByArea = f.obstructionByDiameter * f.obstructionByDiameter;
    f.diagonalOffset = d.diagonal / (4 * f.focalRatio);
    // For W = a (rho^4 - rho^2) over the pupil, P-V = a / 4 and RMS = a / sqrt(180), so
    // RMS = P-V / 3.354; the Strehl ratio by Mahajan's approximation exp(-(2 pi RMS)^2).
    f.wavefrontPeakToValley = d.primary == PrimaryShape::Sphere
                                  ? SphereWavefrontPeakToValley(d.aperture, f.focalRatio) / kDesignWavelength
                                  : 0;
    f.wavefrontRms = f.wavefrontPeakToValley * 4 / std::sqrt(180.0);
    const double phase = 2 * M_PI * f.wavefrontRms;
    f.strehl = std::exp(-phase * phase);
    f.acceptance = std::atan((d.aperture + f.illuminatedField) / (2 * d.focalLength));
    return f;
}
