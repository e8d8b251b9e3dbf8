// The panel beneath the drawing layer, painted without a widget: what free space shows before the layer's first use.
#pragma once

#include <QImage>
#include <QPalette>
#include <QRgb>

// The face colour of the window's panel and buttons; fixed, so that the window looks the same on every desktop.
constexpr QRgb kPanelFaceColour = qRgb(0xF0, 0xF0, 0xF0);

// The palette the window's panel paints with: the application's, its window and button the face colour.
QPalette PanelPalette();

// The panel's face as it lies under the 1000 x 700 layers (QImage::Format_RGB32), in the palette's
// active colours: filled with its window brush, its raised one-pixel bevel light along the top and
// the left and dark down the right; the bottom edge lies below the picture.
QImage PanelFace(const QPalette& palette);
