// Painting the names: line first, then the box over its end, then the text, so that nothing hides a name.
#include "document/labels/PaintLabels.h"

#include "document/labels/PartLabels.h"

#include <QPainter>
#include <algorithm>

void PaintLabels(QPainter& painter, const PlacedLabels& placed)
{
    if (placed.labels.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(placed.font);
    const QColor ink = QColor::fromRgba(kLabelInk);
    for (const PartLabel& label : placed.labels) {
        const QPointF at(label.anchor.x() + 0.5, label.anchor.y() + 0.5);
        // To the box's nearest point, from a dot on the part's pixel.
        const QPointF end(std::clamp(at.x(), label.box.left(), label.box.right()), std::clamp(at.y(), label.box.top(), label.box.bottom()));
        painter.setPen(QPen(ink, 1.5));
        painter.drawLine(at, end);
        painter.setBrush(ink);
        painter.drawEllipse(at, 2.5, 2.5);
    }
    for (const PartLabel& label : placed.labels) {
        painter.setPen(QPen(ink, 1));
        painter.setBrush(QColor(255, 255, 240, 235));
        painter.drawRoundedRect(label.box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.drawText(label.box, Qt::AlignCenter, label.text);
    }
    painter.restore();
}
