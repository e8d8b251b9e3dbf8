// Building the byte copy of a plane.
#include "kernel/trace/MaterialBytes.h"

std::uint8_t MaterialBytes::Compact(std::int32_t code)
{
    switch (code) {
    case mcAbsorber:
    case mcHorizontalMirror:
    case mcConcaveMirror:
    case mcDiagonalMirror: return static_cast<std::uint8_t>(code);
    default: return mcFree;
    }
}

// kFreeAt is the last index, so the 1000 x 700 plane takes 700002 bytes: 700000 pixels, then the
// two extras.
MaterialBytes::MaterialBytes(ScenePlane plane) : bytes_(static_cast<std::size_t>(kFreeAt) + 1)
{
    bytes_[kOutsideAt] = kOutsideByte;
    bytes_[kFreeAt] = mcFree;
    // Pixel (2, 5) lands at 2 * 700 + 5 = 1405.
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y)
            bytes_[static_cast<std::size_t>(x * kPlaneHeight + y)] = Compact(plane[x][y]);
}
