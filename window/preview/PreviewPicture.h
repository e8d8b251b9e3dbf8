// The aim preview's picture: a press's rays in a look of their own over the drawing layer, and a
// small cross at the start point.
#pragma once

#include "kernel/scene/SceneRegions.h"
#include "kernel/trace/TracedRays.h"

#include <QImage>
#include <QRect>
#include <optional>

class PreviewPicture {
public:
    // Opaque strong orange, which no drawn ray has, for every ray, two pixels wider than its pen so
    // that it reads on a projector, inside a near-black edge a further pixel each side, which keeps it
    // apart from red rays and pale walls alike; green for the start cross (0, 160, 0 at nine tenths,
    // premultiplied), over the rays so that the start stays in sight.
    static constexpr QRgb kRayColour = 0xFFFF8C00;
    static constexpr QRgb kEdgeColour = 0xFF281400;
    static constexpr int kRayWidening = 2;
    static constexpr int kEdgeWidening = 4;
    static constexpr QRgb kStartColour = 0xE6009000;

    PreviewPicture();

    // The picture shows `rays` (along the lines a tracer would draw them, covering every pixel it
    // would) and, if `start` is given, the cross at it; with `arrivals`, the rays that end in that
    // eyepiece in the arrivals view's marked pen above the others. Returns the picture pixels that changed.
    QRect Show(const TracedRays& rays, const QPoint* start, const std::optional<PixelRect>* arrivals = nullptr);
    // Nothing shown; returns the pixels that changed.
    QRect Clear();

    const QImage& Image() const { return image_; }
    bool Empty() const { return shown_.isEmpty(); }

private:
    QImage image_;
    QRect shown_; // the pixels the picture's marks lie in
};
