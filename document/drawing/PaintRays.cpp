// Painting a step's rays: the paint order, the sources' pens and the canvas line.
#include "document/drawing/PaintRays.h"

#include "document/drawing/PaintLine.h"
#include "document/drawing/PaintOrder.h"
#include "document/drawing/RaySegments.h"

QRect PaintRays(QImage& layer, std::span<const TracedRay> rays)
{
    QRect touched;
    ForEachInPaintOrder(rays, [&](const TracedRay& ray) {
        const RayPen pen = PenOf(ray);
        const std::optional<QRgb> onto = PaintedBeneath(ray) ? std::optional(kLayerBackground) : std::nullopt;
        ForEachRaySegment(ray, [&](QPoint from, QPoint to) {
            // As the canvas: a line of no length draws nothing.
            if (from != to)
                touched |= PaintLine(layer, from, to, pen.width, pen.colour, onto);
        });
    });
    return touched;
}
