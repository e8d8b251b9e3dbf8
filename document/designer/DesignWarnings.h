// What a maker should hear about a design that can be built but will disappoint: a diagonal too
// small for the centre, a baffle in the light, a sphere too fast to be sharp.
#pragma once

#include "document/designer/DesignFigures.h"
#include "document/designer/TelescopeDesign.h"

#include <QString>
#include <vector>

struct DesignWarning {
    const char* code; // diagonal-undersized, drawtube-undersized, baffle-in-beam, sphere-aberration
    QString text;     // one sentence, translated
};

// Below this Strehl ratio a sphere is no longer diffraction limited (Maréchal's 0.8).
inline constexpr double kSharpStrehl = 0.8;

// The share of the light the primary sends to the centre of the field that misses the diagonal,
// in the section drawn: the rows r of the primary whose converging rays meet the 45° diagonal,
// minus the rows the diagonal shades. 0 when the diagonal catches the whole axial cone.
double CentreLossAtDiagonal(const ResolvedDesign& design, const DesignFigures& figures);

// The share of the light through the primary's unshaded rows that a baffle cuts, in the section
// drawn, for a beam `fieldAngleTangent` off axis (0: the axial beam).
double BaffleCut(const ResolvedDesign& design, const DesignFigures& figures, const Baffle& baffle, double fieldAngleTangent);

std::vector<DesignWarning> WarningsOf(const ResolvedDesign& design, const DesignFigures& figures);
