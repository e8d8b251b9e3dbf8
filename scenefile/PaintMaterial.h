// The editor's one change to a scene: a rectangle of one material, in picture and plane together.
#pragma once

#include "scene/SceneRegions.h"
#include "scene/ScenePlane.h"
#include "scenefile/Materials.h"

#include <cstdint>
#include <vector>

class TBitmap;

// What a paint replaced, enough to put it back exactly.
struct ReplacedPixels {
    PixelRect rect{0, 0, -1, -1}; // inside the picture; empty when nothing was painted
    std::vector<std::uint8_t> pixels; // blue, green, red per pixel, row by row
    std::vector<std::int32_t> codes;  // the plane's values, in the same order
    bool Empty() const { return rect.left > rect.right || rect.top > rect.bottom; }
};

// Paints `rect` (corners included, in either order, clipped to the picture) of `picture`, a
// pf24bit bitmap of 1000 x 700, in the material's colour and sets the plane there to its code.
// Nothing outside the rectangle changes.
ReplacedPixels PaintMaterial(TBitmap& picture, ScenePlane plane, PixelRect rect, const Material& material);

// Puts back what a paint replaced.
void RestorePixels(TBitmap& picture, ScenePlane plane, const ReplacedPixels& replaced);
