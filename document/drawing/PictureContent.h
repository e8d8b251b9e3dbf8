// What a saved, copied or printed picture holds: the scene, the drawing layer, the rays it shows.
#pragma once

#include "kernel/trace/TracedRays.h"
#include "document/labels/PartLabels.h"

#include <QImage>
#include <functional>
#include <optional>

struct PictureContent {
    QImage scene;                // the scene picture; its bottom-left colour is left out
    std::optional<QImage> layer; // the drawing layer's pixels; none before its first use
    QImage beneath;              // what shows through free space before that: the panel's face
    // Hands over the drawn rays the layer shows, in paint order, traced again when called (a
    // picture of pixels never asks, so it costs nothing there).
    std::function<void(const std::function<void(const TracedRay&)>&)> rays;
    std::optional<QImage> density; // the density view, shown instead of the layer and its rays
    std::optional<QImage> arrivals; // the arrivals view's veil and marks, over all that and beneath the scene
    PlacedLabels labels;            // the parts' names over all of it, when shown
};

// The 1000 x 700 picture as the window shows it at 100 %: the scene over the drawing layer, the names over both.
QImage RasterPicture(const PictureContent& content);
