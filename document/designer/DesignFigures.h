// The figures telescope makers judge a Newtonian by, from its design in millimetres.
#pragma once

#include "document/designer/TelescopeDesign.h"

// What stops the fully illuminated field from being larger.
enum class FieldLimit { Diagonal, Drawtube };

// The wavelength the optical quality is given at, in millimetres: green, where the eye is most sensitive.
inline constexpr double kDesignWavelength = 550e-6;

struct DesignFigures {
    double focalRatio;            // N = f / D
    double diagonalToFocus;       // L = tube / 2 + focuser height
    double diagonalField;         // the field the diagonal lights fully; 0 when not even its centre
    double drawtubeField;         // the field the drawtube's bore lets through unvignetted; 0 when not even its centre
    double illuminatedField;      // fully illuminated field at the focal plane: the smaller of the two
    FieldLimit fieldLimitedBy;
    double obstructionByDiameter; // d / D
    double obstructionByArea;     // (d / D)^2
    double diagonalOffset;        // d / (4 N)
    // On axis at best focus, in waves of kDesignWavelength; a paraboloid's are 0 and its Strehl 1.
    double wavefrontPeakToValley, wavefrontRms, strehl;
    double acceptance;            // the half-angle of the cone the eyepiece takes, radians: atan((D + F) / (2 f))
};

// The distance along the light from the diagonal's centre to the focus: the half tube up to the
// wall, then the focuser height above it.
double DiagonalToFocus(double tube, double focuserHeight);

// The minor axis that fully illuminates a field of `field` at the focal plane: d = F + L (D - F) / f.
double DiagonalForField(double aperture, double focalLength, double diagonalToFocus, double field);

// The same solved for the field: F = (d f - L D) / (f - L), no less than 0.
double IlluminatedField(double aperture, double focalLength, double diagonalToFocus, double diagonal);

// A sphere's wavefront error on axis at best focus, peak to valley, in the units of the aperture:
// D / (2048 N^3).
double SphereWavefrontPeakToValley(double aperture, double focalRatio);

DesignFigures FiguresOf(const ResolvedDesign& design);
