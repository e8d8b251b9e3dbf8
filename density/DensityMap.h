// How many drawn rays crossed each pixel of the picture, each ray counted once per pixel.
#pragma once

#include "session/Step.h"

#include <cstdint>
#include <vector>

class DensityMap {
public:
    DensityMap();

    // The pixels the canvas drew for `ray` (its segments with its pen's width), once each;
    // an abandoned ray is not drawn and adds nothing.
    void Add(const RecordedRay& ray);
    void Clear();

    std::uint32_t At(int x, int y) const { return pixels_[Index(x, y)].count; }
    std::uint32_t Max() const { return max_; }

private:
    static std::size_t Index(int x, int y);

    struct Pixel {
        std::uint32_t count;
        // The number of the ray that last counted the pixel, so that a ray crossing itself counts once;
        // beside the count, so that a pixel costs one cache line.
        std::uint32_t lastRay;
    };
    std::vector<Pixel> pixels_;
    std::uint32_t rays_ = 0;
    std::uint32_t max_ = 0;
};
