// A compact, read-only byte copy of a scene plane, which threads marching rays can share.
#pragma once

#include "kernel/scene/ScenePlane.h"

#include <cstdint>
#include <vector>

class MaterialBytes {
public:
    // Copies `plane`: the five material codes stay themselves, every other value becomes mcFree,
    // which lets rays pass exactly as the other values do.
    explicit MaterialBytes(ScenePlane plane);

    // Element [x][y] lives at x * kPlaneHeight + y, one column after the other as in the plane.
    // Past the last element follow two bytes for loads that have no pixel to read: kOutsideByte
    // at kOutsideAt, and mcFree at kFreeAt.
    const std::uint8_t* data() const { return bytes_.data(); }
    static constexpr int kOutsideAt = kPlaneWidth * kPlaneHeight;
    static constexpr int kFreeAt = kOutsideAt + 1;
    static constexpr std::uint8_t kOutsideByte = 1; // no material code has this value
    std::uint8_t at(int x, int y) const { return bytes_[static_cast<std::size_t>(x * kPlaneHeight + y)]; }

    // The byte that stands for `code`.
    static std::uint8_t Compact(std::int32_t code);

private:
    std::vector<std::uint8_t> bytes_;
};
