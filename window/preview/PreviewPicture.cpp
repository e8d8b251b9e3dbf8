// Drawing the preview with the canvas's own line raster, so that its pixels are those a press draws.
#include "window/preview/PreviewPicture.h"

#include "document/arrivals/ArrivalsLook.h"
#include "document/drawing/RayPens.h"
#include "kernel/scene/ScenePlane.h"
#include "kernel/trace/LineRaster.h"

#include <algorithm>

PreviewPicture::PreviewPicture() : image_(kPlaneWidth, kPlaneHeight, QImage::Format_ARGB32_Premultiplied)
{
    image_.fill(Qt::transparent);
}

QRect PreviewPicture::Clear()
{
    const QRect was = shown_;
    // Only where marks were: a fan's box is most of the picture, a single ray's a thin strip.
    for (int y = was.top(); y <= was.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image_.scanLine(y)) + was.left(), was.width(), QRgb{0});
    shown_ = {};
    return was;
}

QRect PreviewPicture::Show(const TracedRays& rays, const QPoint* start, const std::optional<PixelRect>* arrivals)
{
    const QRect was = Clear();
    int left = kPlaneWidth, top = kPlaneHeight, right = -1, bottom = -1;
    QRgb* const bits = reinterpret_cast<QRgb*>(image_.bits());
    const auto put = [&](int x, int y, QRgb colour) {
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(kPlaneWidth) ||
            static_cast<unsigned>(y) >= static_cast<unsigned>(kPlaneHeight))
            return;
        bits[y * kPlaneWidth + x] = colour;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    std::vector<const TracedRay*> arriving;
    // Every ray's edge beneath every ray's core, so that where rays cross no edge cuts a line.
    for (const int widening : {kEdgeWidening, kRayWidening})
        for (const TracedRay& ray : rays) {
            if (!ray.Drawn())
                continue;
            if (arrivals && Arrives(ray, *arrivals)) {
                if (widening == kRayWidening)
                    arriving.push_back(&ray);
                continue;
            }
            const int width = std::max(PenOf(ray.source).width, 1) + widening;
            const QRgb colour = widening == kRayWidening ? kRayColour : kEdgeColour;
            for (int j = 1; j <= ray.march.segments; ++j) {
                const LinePoint from{static_cast<int>(ray.vertices[j - 1].x), static_cast<int>(ray.vertices[j - 1].y)};
                const LinePoint to{static_cast<int>(ray.vertices[j].x), static_cast<int>(ray.vertices[j].y)};
                ForEachLinePixel(from, to, width, [&](int x, int y) { put(x, y, colour); });
            }
        }
    // The light that arrives above the rest, as the arrivals view marks it.
    ForEachMarkedPixel(arriving, put);
    if (start)
        for (int d = -4; d <= 4; ++d) {
            put(start->x() + d, start->y(), kStartColour);
            put(start->x(), start->y() + d, kStartColour);
        }
    shown_ = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    return was | shown_;
}
