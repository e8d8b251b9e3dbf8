// The editor's one change to a scene: a rectangle of one material, in picture and plane together.
#pragma once

#include "kernel/scene/SceneRegions.h"
#include "kernel/scene/ScenePlane.h"
#include "document/scenefile/Materials.h"

#include <QImage>
#include <cstdint>
#include <vector>

// What a paint replaced, enough to put it back exactly.
struct ReplacedPixels {
    PixelRect rect{0, 0, -1, -1}; // inside the picture; empty when nothing was painted
    std::vector<std::uint8_t> pixels; // blue, green, red per pixel, row by row
    std::vector<std::int32_t> codes;  // the plane's values, in the same order
    bool Empty() const { return rect.left > rect.right || rect.top > rect.bottom; }
};

// Paints `rect` (corners included, in either order, clipped to the picture) of `picture`, a
// QImage::Format_BGR888 picture of 1000 x 700, in the material's colour and sets the plane there to its code.
// Nothing outside the rectangle changes.
ReplacedPixels PaintMaterial(QImage& picture, ScenePlane plane, PixelRect rect, const Material& material);

// Puts back what a paint replaced.
void RestorePixels(QImage& picture, ScenePlane plane, const ReplacedPixels& replaced);
