// One step's rays painted on a drawing layer's pixels, as the window's drawing layer shows them.
#pragma once

#include "kernel/trace/TracedRays.h"

#include <QImage>
#include <QRect>
#include <span>

// Paints `rays` (one step's, in traced order) on `layer` (32-bit or Format_BGR888) in paint order,
// each in its pen, a ray painted beneath only onto the background; gives the pixels it may have touched.
QRect PaintRays(QImage& layer, std::span<const TracedRay> rays);
