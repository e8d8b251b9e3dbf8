// The drawing layer's pixels without a window, painted by the same code as the window's canvas.
#include "document/drawing/LayerPicture.h"

#include "document/drawing/PaintRays.h"
#include "kernel/scene/ScenePlane.h"

#include <new>

QImage& LayerPicture::Used()
{
    if (!layer_) {
        QImage white(kPlaneWidth, kPlaneHeight, QImage::Format_RGB32);
        if (white.isNull())
            throw std::bad_alloc();
        white.fill(Qt::white);
        layer_ = std::move(white);
    }
    return *layer_;
}

// The canvas's pen changes only what it draws next, and every ray sets its own: a layer's pixels
// follow from the steps alone.
void LayerPicture::Draw(const TracedRays& rays) { PaintRays(Used(), rays); }

// The erase button's white rectangle covers the whole layer, its outline white as well.
void LayerPicture::Erase() { Used().fill(Qt::white); }

void LayerPicture::Blank() { layer_.reset(); }
