// The aim preview's picture: a press's rays in a look of their own over the drawing layer, and a
// small cross at the start point.
#pragma once

#include "kernel/trace/TracedRays.h"

#include <QImage>
#include <QRect>

class PreviewPicture {
public:
    // Translucent amber, which no drawn ray has, for every ray (255, 150, 0 at two thirds, premultiplied);
    // green for the start cross (0, 160, 0 at nine tenths).
    static constexpr QRgb kRayColour = 0xAAAA6400;
    static constexpr QRgb kStartColour = 0xE6009000;

    PreviewPicture();

    // The picture shows `rays` (their pixels exactly where a tracer would draw them, with their pen
    // widths) and, if `start` is given, the cross at it. Returns the picture pixels that changed.
    QRect Show(const TracedRays& rays, const QPoint* start);
    // Nothing shown; returns the pixels that changed.
    QRect Clear();

    const QImage& Image() const { return image_; }
    bool Empty() const { return shown_.isEmpty(); }

private:
    QImage image_;
    QRect shown_; // the pixels the picture's marks lie in
};
