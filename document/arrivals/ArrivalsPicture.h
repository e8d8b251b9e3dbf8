// The arrivals view's picture, laid over the drawing: a veil that fades everything beneath toward
// white, and above it each ray that ends in the eyepiece in the marked pen.
#pragma once

#include "kernel/scene/SceneRegions.h"
#include "kernel/trace/TracedRays.h"

#include <QImage>
#include <QRect>
#include <optional>
#include <span>

class ArrivalsPicture {
public:
    // The veil alone.
    ArrivalsPicture();

    // Marks those of `rays` (one step's) that end in `eyepiece`; gives the pixels that changed.
    QRect Mark(std::span<const TracedRay> rays, const std::optional<PixelRect>& eyepiece);
    // Back to the veil alone; gives the pixels that changed.
    QRect Clear();

    // 1000 x 700, premultiplied ARGB.
    const QImage& Image() const { return image_; }
    // How many rays are marked.
    int Marked() const { return marked_; }

private:
    QImage image_;
    QRect marks_; // the pixels the marks lie in
    int marked_ = 0;
};
