// The warnings worked out from the design's millimetres, in the section the picture shows.
#include "document/designer/DesignWarnings.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

QString Mm(double value) { return QString::number(value, 'f', 1); }
QString Percent(double share) { return QString::number(100 * share, 'f', 1); }

// Rows in millimetres from the axis, positive towards the primary's side of the diagonal (down
// in the picture). A ray from the primary's row r converges on the focus f away; the diagonal's
// face is the line z = L + y, z measured back from the focus, so the ray meets it where
// y = r (L + y) / f, and the diagonal's edge at y catches the primary's row r = y f / (L + y).
double PrimaryRowAt(double y, double focalLength, double toFocus) { return y * focalLength / (toFocus + y); }

} // namespace

double CentreLossAtDiagonal(const ResolvedDesign& d, const DesignFigures& f)
{
    const double offset = d.diagonalOffset ? f.diagonalOffset : 0;
    const double top = offset - d.diagonal / 2, bottom = offset + d.diagonal / 2;
    const double caughtFrom = std::max(-d.aperture / 2, PrimaryRowAt(top, d.focalLength, f.diagonalToFocus));
    const double caughtTo = std::min(d.aperture / 2, PrimaryRowAt(bottom, d.focalLength, f.diagonalToFocus));
    // The diagonal's own shadow lies inside what it catches.
    const double caught = std::max(0.0, caughtTo - caughtFrom - d.diagonal);
    return std::clamp(1 - caught / (d.aperture - d.diagonal), 0.0, 1.0);
}

double BaffleCut(const ResolvedDesign& d, const DesignFigures& f, const Baffle& b, double tangent)
{
    // From the open end: the diagonal's centre at `front`, the primary's vertex f - L further.
    const double fromPrimary = d.front + d.focalLength - f.diagonalToFocus - b.position;
    // The incoming beam, D wide and shifted by the field angle, is wider here than the cone
    // returning to the diagonal, so it is what a ring baffle clips, on each side it reaches past.
    const double shift = fromPrimary * tangent;
    const double free = d.tube / 2 - b.height;
    const double cut = std::max(0.0, d.aperture / 2 + shift - free) + std::max(0.0, d.aperture / 2 - shift - free);
    return std::clamp(cut / (d.aperture - d.diagonal), 0.0, 1.0);
}

std::vector<DesignWarning> WarningsOf(const ResolvedDesign& d, const DesignFigures& f)
{
    std::vector<DesignWarning> warnings;
    if (f.diagonalField <= 0)
        warnings.push_back({"diagonal-undersized",
                            QCoreApplication::translate("Designer", "斜鏡の短径 %1 mm では視野の中心さえ完全には照らされません。中心の光の %2 % が斜鏡を外れます（描いた断面で）。斜鏡を %3 mm より大きくしてください。")
                                .arg(Mm(d.diagonal), Percent(CentreLossAtDiagonal(d, f)),
                                     Mm(DiagonalForField(d.aperture, d.focalLength, f.diagonalToFocus, 0)))});
    if (f.drawtubeField <= 0)
        warnings.push_back({"drawtube-undersized",
                            QCoreApplication::translate("Designer", "内径 %1 mm の接眼筒は視野の中心の光の円錐さえ通しきりません（筒の内壁で %2 mm 必要です）。")
                                .arg(Mm(d.focuserDiameter), Mm(d.aperture * d.focuserHeight / d.focalLength))});
    const double edge = f.illuminatedField / 2 / d.focalLength;
    for (const Baffle& b : d.baffles) {
        const double onAxis = BaffleCut(d, f, b, 0);
        const double atEdge = BaffleCut(d, f, b, edge);
        if (atEdge <= 0)
            continue;
        const QString where = QCoreApplication::translate("Designer", "位置 %1 mm、高さ %2 mm の遮光環").arg(Mm(b.position), Mm(b.height));
        warnings.push_back({"baffle-in-beam",
                            onAxis > 0
                                ? QCoreApplication::translate("Designer", "%1が光束にかかります。筒の内壁から主鏡の縁の光まで %2 mm しかなく、中心の光の %3 %、完全照明視野の縁の光の %4 % をさえぎります（描いた断面で）。")
                                      .arg(where, QString::number((d.tube - d.aperture) / 2, 'g', 4), Percent(onAxis), Percent(atEdge))
                                : QCoreApplication::translate("Designer", "%1が完全照明視野（%2 mm）の縁の光の %3 % をさえぎります（描いた断面で）。")
                                      .arg(where, Mm(f.illuminatedField), Percent(atEdge))});
    }
    if (d.primary == PrimaryShape::Sphere && f.strehl < kSharpStrehl)
        warnings.push_back({"sphere-aberration",
                            QCoreApplication::translate("Designer", "F%1 の球面鏡は球面収差が大きく、最良像点でも波面誤差 P-V %2 λ、ストレール比 %3 です（0.8 未満）。放物面にするか、焦点比を大きくしてください。")
                                .arg(QString::number(f.focalRatio, 'g', 3), QString::number(f.wavefrontPeakToValley, 'f', 2),
                                     QString::number(f.strehl, 'f', 2))});
    return warnings;
}
