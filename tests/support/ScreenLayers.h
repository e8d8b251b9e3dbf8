// Reading the window back from the offscreen screen, to check what a repaint really left there.
#pragma once

#include <QImage>
#include <QPoint>

// The window as the screen holds it now (the offscreen platform reads its backing store), in RGB32.
QImage ScreenOfWindow();

// The pixels of the picture on the screen that are not the scene's, or `beneath`'s where the
// scene is its transparent colour; `first` gets the first of them.
long PixelsNotShowingTheLayers(const QImage& beneath, QPoint& first);
