// The drawing layer without a window: the steps drawn on a picture's pixels as the window's layer gets them.
#pragma once

#include "document/history/DrawingSurface.h"

#include <QImage>
#include <optional>

class LayerPicture final : public DrawingSurface {
public:
    // Its first use makes a white 1000 x 700 picture (QImage::Format_RGB32, as the window's
    // canvas), or throws std::bad_alloc when there is no memory for one.
    void Draw(const TracedRays& rays) override;
    void Erase() override;
    void Blank() override;

    // The layer's pixels; none before its first use (the panel's face shows through).
    std::optional<QImage> Pixels() const { return layer_; }

private:
    QImage& Used();

    std::optional<QImage> layer_;
};
