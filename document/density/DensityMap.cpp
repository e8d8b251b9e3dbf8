// Counting rays per pixel with the canvas's own line pixels, colouring each counted pixel as it goes.
#include "document/density/DensityMap.h"

#include "document/drawing/RayPens.h"
#include "kernel/trace/LineRaster.h"
#include "kernel/scene/ScenePlane.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(kPlaneWidth) * kPlaneHeight;
static_assert(kPlaneWidth == 1000, "DensityMap::Index");

void Grow(std::optional<PixelRect>& area, PixelRect box)
{
    if (!area)
        area = box;
    else
        area = PixelRect{std::min(area->left, box.left), std::min(area->top, box.top), std::max(area->right, box.right),
                         std::max(area->bottom, box.bottom)};
}

constexpr PixelRect kWholePicture{0, 0, kPlaneWidth - 1, kPlaneHeight - 1};

// The pixels a ray crosses, and those a new scale colours again, lie far apart in memory (a row
// apart, going steeply), and each store waits for its line to come in: asking for the lines this
// many pixels ahead keeps many on their way at once.
constexpr std::size_t kAhead = 16;

} // namespace

DensityMap::DensityMap()
    : low_(kPixels, 0), high_(std::make_unique_for_overwrite<std::uint32_t[]>(kPixels)), colours_(kPixels, kUncrossedColour),
      seen_((kPixels + 63) / 64, 0),
      crossed_(std::make_unique_for_overwrite<std::uint32_t[]>(kPixels))
{
    Recolour();
    changed_ = kWholePicture;
}

void DensityMap::Clear()
{
    // Only what was counted holds anything.
    for (std::size_t k = 0; k < crossedCount_; ++k) {
        low_[crossed_[k]] = 0;
        colours_[crossed_[k]] = kUncrossedColour;
    }
    crossedCount_ = 0;
    counted_.reset();
    max_ = 0;
    Recolour();
    changed_ = kWholePicture;
}

std::optional<PixelRect> DensityMap::TakeChanged() { return std::exchange(changed_, std::nullopt); }

bool DensityMap::Touch(PixelRect box)
{
    box = {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, kPlaneWidth - 1), std::min(box.bottom, kPlaneHeight - 1)};
    if (box.left > box.right || box.top > box.bottom)
        return false;
    Grow(changed_, box);
    Grow(counted_, box);
    return true;
}

void DensityMap::Recolour()
{
    top_ = DensityScaleTop(max_);
    palette_ = DensityPalette(top_);
    for (std::size_t count = 0; count < byCount_.size(); ++count)
        byCount_[count] = palette_[DensityShade::Of(static_cast<std::uint32_t>(count))];
    for (std::size_t k = 0; k < crossedCount_; ++k) {
        if (k + kAhead < crossedCount_) {
            __builtin_prefetch(&low_[crossed_[k + kAhead]]);
            __builtin_prefetch(&colours_[crossed_[k + kAhead]], 1);
        }
        colours_[crossed_[k]] = ColourOf(CountAt(crossed_[k]));
    }
    if (counted_)
        Grow(changed_, *counted_);
}

void DensityMap::Settle()
{
    if (max_ > top_)
        Recolour();
}

template <bool OncePerRay, bool Clipped>
void DensityMap::CollectLine(QPoint a, QPoint b, int width)
{
    std::uint64_t* const seen = seen_.data();
    // Inlined by force: called apart, this is a call for every pixel.
    ForEachLinePixel({a.x(), a.y()}, {b.x(), b.y()}, width, [&](int x, int y) __attribute__((always_inline)) {
        if constexpr (Clipped)
            if (static_cast<unsigned>(x) >= static_cast<unsigned>(kPlaneWidth) ||
                static_cast<unsigned>(y) >= static_cast<unsigned>(kPlaneHeight))
                return;
        const std::size_t i = Index(x, y);
        if constexpr (OncePerRay) {
            std::uint64_t& word = seen[i >> 6];
            const std::uint64_t mask = std::uint64_t{1} << (i & 63);
            if (word & mask)
                return;
            if (!word)
                seenWords_.push_back(static_cast<std::uint32_t>(i >> 6));
            word |= mask;
        }
        pixels_.push_back(static_cast<std::uint32_t>(i));
    });
}

void DensityMap::CountPixels()
{
    // Locals, so that the stores into the counts cannot be taken for changes of the highest count.
    std::uint8_t* const low = low_.data();
    std::uint32_t* const high = high_.get();
    QRgb* const colours = colours_.data();
    std::uint32_t* const crossed = crossed_.get();
    std::size_t crossedCount = crossedCount_;
    std::uint32_t max = max_;
    const std::uint32_t* const pixels = pixels_.data();
    const std::size_t n = pixels_.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (k + kAhead < n) {
            __builtin_prefetch(&low[pixels[k + kAhead]], 1);
            __builtin_prefetch(&colours[pixels[k + kAhead]], 1);
        }
        const std::uint32_t i = pixels[k];
        std::uint32_t count;
        if (low[i] != kHigh) {
            count = ++low[i];
            if (count == kHigh)
                high[i] = kHigh;
        } else {
            count = ++high[i];
        }
        // A pixel is crossed for the first time at most once between erases: there is room.
        if (count == 1)
            crossed[crossedCount++] = i;
        max = std::max(max, count);
        colours[i] = ColourOf(count);
    }
    max_ = max;
    crossedCount_ = crossedCount;
}

template <bool OncePerRay>
void DensityMap::AddSegment(const RayVertex& from, const RayVertex& to, int width)
{
    // As the layer draws it (RaySegments.h): from one vertex to the next, whole pixels.
    const QPoint a(static_cast<int>(from.x), static_cast<int>(from.y));
    const QPoint b(static_cast<int>(to.x), static_cast<int>(to.y));
    // Every pixel lies within the pen's width of the box of the two ends.
    const PixelRect reach{std::min(a.x(), b.x()) - width, std::min(a.y(), b.y()) - width, std::max(a.x(), b.x()) + width,
                          std::max(a.y(), b.y()) + width};
    if (!Touch(reach))
        return;
    if (kWholePicture.Contains(reach.left, reach.top) && kWholePicture.Contains(reach.right, reach.bottom))
        CollectLine<OncePerRay, false>(a, b, width);
    else
        CollectLine<OncePerRay, true>(a, b, width);
}

void DensityMap::Count(const TracedRay& ray)
{
    if (!ray.Drawn() || ray.vertices.size() < 2)
        return;
    const int width = std::max(1, PenOf(ray.source).width);
    // The ray's pixels first, then their counts.
    pixels_.clear();
    // One segment never covers a pixel twice: each step moves along its major axis.
    if (ray.vertices.size() == 2) {
        AddSegment<false>(ray.vertices[0], ray.vertices[1], width);
    } else {
        for (std::size_t j = 1; j < ray.vertices.size(); ++j)
            AddSegment<true>(ray.vertices[j - 1], ray.vertices[j], width);
        for (const std::uint32_t word : seenWords_)
            seen_[word] = 0;
        seenWords_.clear();
    }
    CountPixels();
}
