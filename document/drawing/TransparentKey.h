// The scene layer lies over the drawing layer with its bottom-left pixel's colour seen through.
#pragma once

#include <QImage>

// `image` with every pixel of its bottom-left pixel's colour made fully transparent (ARGB32).
QImage WithoutBottomLeftColour(const QImage& image);
