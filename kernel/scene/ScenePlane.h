// The scene plane: one material code per pixel, indexed [x][y] (x column from the left,
// y row from the top), stored as 1000 column blocks of 700 integers each.
#pragma once

#include <cstdint>

using ScenePlane = std::int32_t**;

constexpr int kPlaneWidth = 1000;
constexpr int kPlaneHeight = 700;

// What a ray does on a pixel. Any other value lets rays pass and is refused as a start point.
enum MaterialCode : std::int32_t {
    mcAbsorber = 0,
    mcHorizontalMirror = 10,
    mcConcaveMirror = 128,
    mcDiagonalMirror = 192,
    mcFree = 255,
};

// The one plane of the program; null until the main window has made it, never released.
extern ScenePlane PlaneB;

// Makes a zero-filled plane of `count` columns of `n` integers into *matrix and returns 0.
// When memory runs out returns 1 with *matrix null and nothing kept; a failed column block
// also prints "Alloc Error  !!\n" on standard output.
int AllocMatrix(int count, int n, ScenePlane* matrix);

inline bool InsidePlane(int x, int y) { return x >= 0 && x < kPlaneWidth && y >= 0 && y < kPlaneHeight; }
