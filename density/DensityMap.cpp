// Counting rays per pixel with the canvas's own line pixels.
#include "density/DensityMap.h"

#include "app/toolkit/LineRaster.h"
#include "scene/ScenePlane.h"

#include <algorithm>

namespace {
// Counts how many rays touch each pixel by stamping it with the number of the last ray counted
// there. The stamps, the ray counter and the running maximum belong together, so they are reset
// together.
constexpr std::size_t kPixels = static_cast<std::size_t>(kPlaneWidth) * kPlaneHeight;
}

DensityMap::DensityMap() : pixels_(kPixels, Pixel{0, 0}) {}

std::size_t DensityMap::Index(int x, int y) { return static_cast<std::size_t>(y) * kPlaneWidth + static_cast<std::size_t>(x); }

void DensityMap::Clear()
{
    // Stamps must go back to 0 along with rays_: otherwise the next ray, number 1 again, would
    // skip pixels still stamped 1.
    std::fill(pixels_.begin(), pixels_.end(), Pixel{0, 0});
    rays_ = 0;
    max_ = 0;
}

void DensityMap::Add(const RecordedRay& ray)
{
    if (!ray.Drawn())
        return;
    // Numbers start at 1, since 0 marks a pixel no ray has touched.
    const std::uint32_t number = ++rays_;
    const int width = std::max(1, ray.penWidth);
    const auto put = [&](int x, int y) {
        // As unsigned, -1 becomes 4294967295, so one comparison rejects both sides.
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(kPlaneWidth) ||
            static_cast<unsigned>(y) >= static_cast<unsigned>(kPlaneHeight))
            return;
        Pixel& pixel = pixels_[Index(x, y)];
        if (pixel.lastRay == number)
            return;
        pixel.lastRay = number;
        max_ = std::max(max_, ++pixel.count);
    };
    // As DrawRayPath draws it: each segment from one vertex to the next, whole pixels.
    for (std::size_t j = 1; j < ray.vertices.size(); ++j)
        ForEachLinePixel(QPoint(static_cast<int>(ray.vertices[j - 1].x), static_cast<int>(ray.vertices[j - 1].y)),
                         QPoint(static_cast<int>(ray.vertices[j].x), static_cast<int>(ray.vertices[j].y)), width, put);
}
