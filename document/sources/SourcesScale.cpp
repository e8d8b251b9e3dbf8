// The sources map's colours and legend.
#include "document/sources/SourcesScale.h"

#include "document/density/Viridis.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// 10 to the `power` as it is written by hand, short enough for five to stand side by side:
// 0.000001 would not be, 10 with a superscript -6 is.
QString PowerOfTen(int power)
{
    if (power >= 0 && power <= 2)
        return QString::number(static_cast<int>(std::lround(std::pow(10.0, power))));
    // The superscript digits 0 .. 9 and minus, by code point.
    constexpr char16_t kSuperscript[] = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079};
    constexpr char16_t kSuperscriptMinus = 0x207B;
    QString text = QStringLiteral("10");
    if (power < 0)
        text += QChar(kSuperscriptMinus);
    for (const QChar digit : QString::number(std::abs(power)))
        text += QChar(kSuperscript[digit.digitValue()]);
    return text;
}

} // namespace

double SourcesScale::Bottom() const { return top / std::pow(10.0, kDecades); }

QRgb SourcesScale::ColourOf(double share) const
{
    const double t = share > 0 ? (std::log10(share) - std::log10(Bottom())) / kDecades : 0;
    return Viridis(std::clamp(t, 0.0, 1.0));
}

SourcesScale ScaleOf(const WallSources& sources)
{
    double strongest = 0;
    for (const WallSource& pixel : sources.pixels)
        strongest = std::max(strongest, sources.Share(pixel));
    if (!(strongest > 0))
        return {};
    // The power of ten at or above it, robust to log10's rounding at exact powers.
    double top = std::pow(10.0, std::ceil(std::log10(strongest)));
    if (top / 10 >= strongest)
        top /= 10;
    return {std::min(top, 1.0)};
}

QImage SourcesLegend(const SourcesScale& scale, const QFont& font, double pixelScale)
{
    const QSize device(static_cast<int>(std::lround(kSourcesLegendBox.width() * pixelScale)),
                       static_cast<int>(std::lround(kSourcesLegendBox.height() * pixelScale)));
    QImage legend(device.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    legend.fill(Qt::white);
    const QRect box(QPoint(0, 0), kSourcesLegendBox.size());
    const QRect bar(10, 24, box.width() - 20, 12);
    // The bar's colours a device pixel at a time, from the darkest at its left to the brightest.
    const QRect deviceBar(static_cast<int>(std::lround(bar.left() * pixelScale)), static_cast<int>(std::lround(bar.top() * pixelScale)),
                          std::max(1, static_cast<int>(std::lround(bar.width() * pixelScale))),
                          std::max(1, static_cast<int>(std::lround(bar.height() * pixelScale))));
    for (int y = deviceBar.top(); y <= deviceBar.bottom() && y < legend.height(); ++y) {
        QRgb* const row = reinterpret_cast<QRgb*>(legend.scanLine(y));
        for (int x = 0; x < deviceBar.width() && deviceBar.left() + x < legend.width(); ++x)
            row[deviceBar.left() + x] = Viridis(deviceBar.width() > 1 ? static_cast<double>(x) / (deviceBar.width() - 1) : 0);
    }
    QPainter painter(&legend);
    painter.scale(pixelScale, pixelScale);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box.adjusted(8, 2, -8, 0), Qt::AlignLeft | Qt::AlignTop,
                     QCoreApplication::translate("Sources", "接眼部へ送った光（入った光の %、対数）"));
    const QFontMetrics metrics = painter.fontMetrics();
    for (int power = 0; power <= SourcesScale::kDecades; ++power) {
        const int x = bar.left() + static_cast<int>(std::lround(static_cast<double>(power) / SourcesScale::kDecades * (bar.width() - 1)));
        painter.drawLine(x, bar.bottom() + 1, x, bar.bottom() + 3);
        const QString label = PowerOfTen(static_cast<int>(std::lround(std::log10(scale.Bottom() * 100))) + power);
        const int width = metrics.horizontalAdvance(label);
        const int left = std::clamp(x - width / 2, 2, box.right() - 2 - width);
        painter.drawText(QPoint(left, bar.bottom() + 4 + metrics.ascent()), label);
    }
    return legend;
}
