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
#include <functional>
#include <map>
#include <utility>
#include <vector>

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
    const auto lineOf = [](const TracedRay& ray, const RayPen& pen) {
        // A pixel line of an odd width is centred on the pixels' middles, of an even width on their edge.
        const double centre = pen.width % 2 ? 0.5 : 0.0;
        QPolygonF line;
        line.reserve(static_cast<qsizetype>(ray.vertices.size()));
        for (const RayVertex& v : ray.vertices)
            line << QPointF(static_cast<int>(v.x) + centre, static_cast<int>(v.y) + centre);
        return line;
    };
    const auto draw = [&](const QPolygonF& line, const RayPen& pen) {
        painter.setPen(QPen(QColor::fromRgb(pen.colour), std::max(1, pen.width), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawPolyline(line);
    };
    if (!content.density && content.rays) {
        // The layer paints a ray beneath only onto its background, so it shows where no other ray
        // was painted, and of those beneath the first painted: here they go first, the latest
        // starlight's lowest, then the other rays in their order over them.
        std::map<int, std::vector<std::pair<QPolygonF, RayPen>>, std::greater<>> beneath;
        content.rays([&](const TracedRay& ray) {
            if (PaintedBeneath(ray)) {
                const RayPen pen = PenOf(ray);
                beneath[ray.starlight].emplace_back(lineOf(ray, pen), pen);
            }
        });
        for (const auto& [starlight, lines] : beneath)
            for (const auto& [line, pen] : lines)
                draw(line, pen);
        beneath.clear();
        content.rays([&](const TracedRay& ray) {
            if (!PaintedBeneath(ray)) {
                const RayPen pen = PenOf(ray);
                draw(lineOf(ray, pen), pen);
            }
        });
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (content.arrivals)
        painter.drawImage(scene, *content.arrivals);
    painter.drawImage(scene, WithoutBottomLeftColour(content.scene));
    PaintLabels(painter, content.labels);
    painter.restore();
}
