// Painting the density map and its legend.
#include "document/density/DensityPicture.h"

#include "document/density/Viridis.h"
#include "kernel/scene/ScenePlane.h"

#include <QCoreApplication>
#include <QPainter>
#include <cmath>

// Wraps the map's colour array without copying it: each row is 1000 four-byte pixels, the layout
// DensityMap fills. The pointer is const, so Qt treats the buffer as read-only, and painting on
// the returned image detaches it into a copy rather than changing the map.
QImage DensityColoursInPlace(const DensityMap& map)
{
    return QImage(reinterpret_cast<const uchar*>(map.Colours()), kPlaneWidth, kPlaneHeight,
                  kPlaneWidth * static_cast<qsizetype>(sizeof(QRgb)), QImage::Format_RGB32);
}

QImage DensityLegend(std::uint32_t top, const QFont& font)
{
    QImage scale(kDensityLegendBox.size(), QImage::Format_RGB32);
    scale.fill(Qt::white);
    const QRect box = scale.rect();
    const QRect bar(10, 24, box.width() - 20, 12);
    // Straight into the pixels, before painting: a pen for each column cost more than all the rest.
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
        QRgb* const row = reinterpret_cast<QRgb*>(scale.scanLine(y));
        // Dividing by the width less one puts the first column at exactly 0 and the last at
        // exactly 1, so both ends of the colour map show.
        for (int x = 0; x < bar.width(); ++x)
            row[bar.left() + x] = Viridis(static_cast<double>(x) / (bar.width() - 1));
    }
    QPainter painter(&scale);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box.adjusted(8, 2, -8, 0), Qt::AlignLeft | Qt::AlignTop, QCoreApplication::translate("Density", "通った光線の数（対数）"));
    // A tick and its count at every power of ten up to the top.
    const double range = std::log10(static_cast<double>(top));
    const QFontMetrics metrics = painter.fontMetrics();
    // 64 bits, because the top can be UINT32_MAX: the loop then ends only once count reaches
    // 10^10, which 32 bits cannot hold.
    std::uint64_t count = 1;
    for (int power = 0; count <= top; ++power, count *= 10) {
        // Needs a top above 1, or range is 0; DensityScaleTop gives at least 10. With a top of
        // 1000 and the bar 200 wide from x = 10, the ticks fall at 10, 76, 143 and 209.
        const int x = bar.left() + static_cast<int>(std::lround(power / range * (bar.width() - 1)));
        painter.drawLine(x, bar.bottom() + 1, x, bar.bottom() + 3);
        const QString label = QString::number(count);
        const int width = metrics.horizontalAdvance(label);
        // Centred under its tick, but pushed inwards at the ends so that the label stays within
        // the frame.
        const int left = std::clamp(x - width / 2, 2, box.right() - 2 - width);
        painter.drawText(QPoint(left, bar.bottom() + 4 + metrics.ascent()), label);
    }
    return scale;
}

QImage DensityPicture(const DensityMap& map, const QFont& font)
{
    // A deep copy, so the legend covers this picture's pixels alone and later counting does not
    // show in it.
    QImage picture = DensityColoursInPlace(map).copy();
    QPainter painter(&picture);
    painter.drawImage(kDensityLegendBox.topLeft(), DensityLegend(map.ScaleTop(), font));
    return picture;
}
