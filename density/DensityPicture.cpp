// Painting the density map and its legend.
#include "density/DensityPicture.h"

#include "density/Viridis.h"
#include "scene/ScenePlane.h"

#include <QPainter>
#include <array>
#include <cmath>

namespace {

double Position(std::uint32_t count, std::uint32_t max)
{
    return max <= 1 ? 0.0 : std::log(static_cast<double>(count)) / std::log(static_cast<double>(max));
}

// Bottom right, where the built-in scene has free space: the bar from 1 to the highest count.
void PaintLegend(QImage& picture, std::uint32_t max)
{
    const QRect box(770, 630, 220, 60);
    QPainter painter(&picture);
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box.adjusted(8, 2, -8, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("通った光線の数（対数）"));
    const QRect bar(box.left() + 10, box.top() + 24, box.width() - 20, 12);
    for (int x = 0; x < bar.width(); ++x) {
        painter.setPen(QColor(Viridis(static_cast<double>(x) / (bar.width() - 1))));
        painter.drawLine(bar.left() + x, bar.top(), bar.left() + x, bar.bottom());
    }
    painter.setPen(Qt::black);
    const QRect labels(bar.left(), bar.bottom() + 2, bar.width(), box.bottom() - bar.bottom() - 2);
    painter.drawText(labels, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("1"));
    if (max > 1) {
        const auto middle = static_cast<std::uint32_t>(std::lround(std::sqrt(static_cast<double>(max))));
        painter.drawText(labels, Qt::AlignHCenter | Qt::AlignTop, QString::number(middle));
        painter.drawText(labels, Qt::AlignRight | Qt::AlignTop, QString::number(max));
    }
}

} // namespace

QImage DensityPicture(const DensityMap& map)
{
    QImage picture(kPlaneWidth, kPlaneHeight, QImage::Format_RGB32);
    const std::uint32_t max = map.Max();
    // One colour per count: a map far denser than the table is long would still cost a log per pixel.
    std::vector<QRgb> colours(static_cast<std::size_t>(max) + 1);
    colours[0] = qRgb(255, 255, 255);
    for (std::uint32_t n = 1; n <= max; ++n)
        colours[n] = Viridis(Position(n, max));
    for (int y = 0; y < kPlaneHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kPlaneWidth; ++x)
            line[x] = colours[map.At(x, y)];
    }
    PaintLegend(picture, max);
    return picture;
}
