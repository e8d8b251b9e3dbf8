// One key per figure, named as the dialog's lines are, so a script can compare two designs.
#include "document/designer/DesignReport.h"

#include "document/scenefile/FocusAfterFold.h"

#include <QJsonArray>
#include <cmath>

namespace {
// The fold's sum leaves rounding dust on whole pixels; a thousandth of a pixel is plenty.
double Px(double value) { return std::round(value * 1000) / 1000; }
} // namespace

QJsonObject DesignJson(const DesignedTelescope& t)
{
    const DesignFigures& f = t.figures;
    QJsonArray warnings;
    for (const DesignWarning& w : t.warnings)
        warnings.append(QJsonObject{{"code", QLatin1String(w.code)}, {"text", w.text}});
    const auto focus = FocusAfterFold(t.scene);
    return QJsonObject{
        {"aperture_mm", t.design.aperture},
        {"focal_length_mm", t.design.focalLength},
        {"focal_ratio", f.focalRatio},
        {"diagonal_mm", t.design.diagonal},
        {"fully_lit_field_mm", f.illuminatedField},
        {"field_limited_by", QLatin1String(f.fieldLimitedBy == FieldLimit::Drawtube ? "drawtube" : "diagonal")},
        {"obstruction_by_diameter", f.obstructionByDiameter},
        {"obstruction_by_area", f.obstructionByArea},
        {"diagonal_offset_mm", t.design.diagonalOffset ? f.diagonalOffset : 0.0},
        {"focus_px", focus ? QJsonValue(QJsonArray{Px(focus->x), Px(focus->y)}) : QJsonValue(QJsonValue::Null)},
        {"wavefront_pv_waves", f.wavefrontPeakToValley},
        {"wavefront_rms_waves", f.wavefrontRms},
        {"strehl", f.strehl},
        {"warnings", warnings},
    };
}
