// Taking and putting back what the drawing layer holds, packed small, since a session keeps many.
#pragma once

#include "window/app/toolkit/TCanvas.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

class TImage;

// No picture yet (the face beneath shows), or the pixels with the canvas's pen and brush. The
// pixels are packed: each an index into `palette` of as few bits as its colours need (the layer
// holds white and the pens' few colours), the rows then compressed; a layer of more colours keeps
// its bytes as they are before compressing. Equal layers pack to equal bytes.
struct LayerState {
    bool empty = true;
    QByteArray pixels;
    QList<QRgb> palette; // empty: the bytes as they are
    int bitsPerPixel = 0;
    int width = 0, height = 0;
    QImage::Format format = QImage::Format_Invalid;
    TPen pen;
    TBrush brush;
};

// Throws std::bad_alloc when memory runs out; the layer is left as it is.
LayerState CaptureLayer(TImage& layer);
void RestoreLayer(TImage& layer, const LayerState& state);
