// One pen line on a picture's pixels, as the window's canvas draws it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

// Draws the canvas line (LineRaster.h) from `from` towards `to`, the pixel `to` left out, `width`
// pixels across (at least 1) in `colour`, clipped to `image`, which is 32-bit or Format_BGR888.
// Gives the pixels it may have touched: the line's box widened by the width, clipped to the image.
// With `onlyOnto` the line sets only the pixels of that colour, and leaves the others as they are.
QRect PaintLine(QImage& image, QPoint from, QPoint to, int width, QRgb colour, std::optional<QRgb> onlyOnto = std::nullopt);
