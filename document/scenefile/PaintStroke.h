// The editor's line tool: the pixels of a thick segment at any angle, and painting them in one material.
#pragma once

#include "kernel/scene/ScenePlane.h"
#include "document/scenefile/Materials.h"
#include "kernel/trace/RayFate.h"

#include <QImage>
#include <cstdint>
#include <vector>

// The pixels inside the picture whose centres lie within half of `width` (at least 1) of the segment
// from `from` to `to` (pixel centres, rounded ends), row by row and left to right in each row. A
// width of 1 along a row or a column is one pixel wide; a slanted wall of width 2 or more has no
// gap between its pixels that a ray stepping one pixel could slip through.
std::vector<PixelPoint> StrokePixels(PixelPoint from, PixelPoint to, int width);

// What a stroke replaced, enough to put it back exactly.
struct ReplacedStroke {
    std::vector<PixelPoint> at;
    std::vector<std::uint8_t> pixels; // blue, green, red per pixel of `at`
    std::vector<std::int32_t> codes;  // the plane's values, in the same order
};

// Paints `pixels` (inside the picture) of `picture`, Format_BGR888 of 1000 x 700, in the material's
// colour and sets the plane there to its code; nothing else changes.
ReplacedStroke PaintPixels(QImage& picture, ScenePlane plane, const std::vector<PixelPoint>& pixels, const Material& material);

// Puts back what a stroke replaced.
void RestoreStroke(QImage& picture, ScenePlane plane, const ReplacedStroke& replaced);
