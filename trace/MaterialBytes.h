// A compact, read-only byte copy of a scene plane, which threads marching rays can share.
#pragma once

#include "scene/ScenePlane.h"

#include <cstdint>
#include <vector>

class MaterialBytes {
public:
    // Copies `plane`: the five material codes stay themselves, every other value becomes mcFree,
    // which lets rays pass exactly as the other values do.
    explicit MaterialBytes(ScenePlane plane);

    // Element [x][y] lives at x * kPlaneHeight + y, one column after the other as in the plane.
    const std::uint8_t* data() const { return bytes_.data(); }
    std::uint8_t at(int x, int y) const { return bytes_[static_cast<std::size_t>(x * kPlaneHeight + y)]; }

    // The byte that stands for `code`.
    static std::uint8_t Compact(std::int32_t code);

private:
    std::vector<std::uint8_t> bytes_;
};
