// How the fuzzer's bytes become one march: a start, a step vector, a vertex cap and a plane.
// Bytes past the end of the input read as zero, so every input, even an empty one, is a case.
#pragma once

#include "kernel/scene/ScenePrimary.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum class PlaneKind {
    Telescope,   // the built-in scene
    Tiled,       // a small pattern of any values, tiled over the whole plane
    PassThrough, // the same, with only values that let a ray pass (255 and non-codes)
};

// Patterns are at most this many cells wide and high.
constexpr int kMaxPatternSide = 16;

struct MarchCase {
    double x = 0, y = 0;
    double dx = 0, dy = 0;
    int vertexCap = 50;
    PlaneKind plane = PlaneKind::Telescope;
    ScenePrimary primary; // what the concave mirror reflects by

    // For the tiled kinds: pattern[cx][cy], each cell cellWidth x cellHeight pixels, shifted
    // by (offsetX, offsetY) pixels.
    int patternWidth = 1, patternHeight = 1;
    int cellWidth = 1, cellHeight = 1;
    int offsetX = 0, offsetY = 0;
    std::vector<std::int32_t> pattern; // patternWidth * patternHeight, column after column

    std::int32_t PatternAt(int cx, int cy) const { return pattern[cx * patternHeight + cy]; }
};

// Layout, offsets in bytes:
//   0      flags: bit 0 vertex cap (0: 50, 1: 90), bits 1-2 plane kind (0, 3 telescope; 1 tiled;
//          2 pass-through), bits 3-4 primary (0, 3 built-in; 1 sphere; 2 paraboloid)
//   1, 2   how the start x, y are read; 3 how the step vector is read (see MarchInput.cpp)
//   4..35  payloads: start x, start y, step x, step y, eight bytes each
//   36..43 pattern width, height, cell width, cell height (one byte each), offset x, y (two each)
//   44..   pattern cells, one byte each (at most 256)
//   300..  the primary's x, y and radius or focal length, eight bytes each (see MarchInput.cpp)
MarchCase ReadMarchCase(const std::uint8_t* data, std::size_t size);

constexpr std::size_t kPatternCellsAt = 44;
constexpr std::size_t kPrimaryAt = 300;
