// The picture as vectors: each ray a polyline in its source's pen, between free space and the scene.
#include "document/drawing/VectorPicture.h"

#include "document/drawing/PictureContent.h"
#include "document/drawing/RayPens.h"
#include "document/drawing/TransparentKey.h"
#include "document/labels/PaintLabels.h"
#include "kernel/scene/ScenePlane.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

void PaintVectorPicture(QPainter& painter, const PictureContent& content, const QRectF& target)
{
    const double scale = std::min(target.width() / kPlaneWidth, target.height() / kPlaneHeight);
    painter.save();
    painter.translate(target.x() + (target.width() - kPlaneWidth * scale) / 2,
                      target.y() + (target.height() - kPlaneHeight * scale) / 2);
    painter.scale(scale, scale);
    const QRectF scene(0, 0, kPlaneWidth, kPlaneHeight);
    painter.setClipRect(scene);
    if (content.density)
        painter.drawImage(scene, *content.density);
    else if (content.layer)
        painter.fillRect(scene, Qt::white);
    else
        painter.drawImage(scene, content.beneath);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto drawRay = [&](const TracedRay& ray) {
        const RayPen pen = PenOf(ray.source);
        // A pixel line of an odd width is centred on the pixels' middles, of an even width on their edge.
        const double centre = pen.width % 2 ? 0.5 : 0.0;
        QPolygonF line;
        for (const RayVertex& v : ray.vertices)
            line << QPointF(static_cast<int>(v.x) + centre, static_cast<int>(v.y) + centre);
        painter.setPen(QPen(QColor::fromRgb(pen.colour), std::max(1, pen.width), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawPolyline(line);
    };
    if (!content.density && content.rays)
        content.rays(drawRay);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (content.arrivals)
        painter.drawImage(scene, *content.arrivals);
    painter.drawImage(scene, WithoutBottomLeftColour(content.scene));
    PaintLabels(painter, content.labels);
    painter.restore();
}
