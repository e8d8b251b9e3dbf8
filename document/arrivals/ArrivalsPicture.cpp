// Marking arriving rays on the veil with the canvas's own line raster, so that a marked ray covers
// every pixel the drawing gave it.
#include "document/arrivals/ArrivalsPicture.h"

#include "document/arrivals/ArrivalsLook.h"
#include "kernel/scene/ScenePlane.h"

// Keeps one image, a veil with arriving rays painted over it, plus the bounds of what was painted.
// Mark widens those bounds and Clear repaints only that rectangle, so both can report the changed
// area.
ArrivalsPicture::ArrivalsPicture() : image_(kPlaneWidth, kPlaneHeight, QImage::Format_ARGB32_Premultiplied)
{
    image_.fill(kArrivalVeil);
}

QRect ArrivalsPicture::Mark(std::span<const TracedRay> rays, const std::optional<PixelRect>& eyepiece)
{
    std::vector<const TracedRay*> arriving;
    for (const TracedRay& ray : rays)
        if (Arrives(ray, eyepiece))
            arriving.push_back(&ray);
    if (arriving.empty())
        return {};
    // Starts inside out, so the first pixel sets all four bounds; right stays -1 if none falls
    // inside the plane.
    int left = kPlaneWidth, top = kPlaneHeight, right = -1, bottom = -1;
    QRgb* const bits = reinterpret_cast<QRgb*>(image_.bits());
    ForEachMarkedPixel(arriving, [&](int x, int y, QRgb colour) {
        if (!InsidePlane(x, y))
            return;
        // Rows of 32-bit pixels have no padding, so the plane width serves as the stride.
        bits[y * kPlaneWidth + x] = colour;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    });
    marked_ += static_cast<int>(arriving.size());
    if (right < 0)
        return {};
    const QRect changed(QPoint(left, top), QPoint(right, bottom));
    marks_ |= changed;
    return changed;
}

QRect ArrivalsPicture::Clear()
{
    // With nothing marked, the empty rectangle has top 0 and bottom -1, and the loop does not run.
    const QRect was = marks_;
    for (int y = was.top(); y <= was.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image_.scanLine(y)) + was.left(), was.width(), kArrivalVeil);
    marks_ = {};
    marked_ = 0;
    return was;
}
