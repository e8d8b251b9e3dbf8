// How many drawn rays crossed each pixel of the picture, each ray counted once per pixel, and the
// colour each pixel has on the density's scale.
#pragma once

#include "document/density/DensityScale.h"
#include "kernel/scene/SceneRegions.h"
#include "document/history/Step.h"

#include <QPoint>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class DensityMap {
public:
    DensityMap();

    // The pixels the canvas drew for `ray` (its segments with its pen's width), once each;
    // an abandoned ray is not drawn and adds nothing.
    void Add(const TracedRay& ray)
    {
        Count(ray);
        Settle();
    }
    // Add in two halves, for a batch of rays: Count colours on the scale in force, Settle moves the
    // scale once for the whole batch if its highest count passed the top. Until then ScaleTop and the
    // colours lag behind the counts.
    void Count(const TracedRay& ray);
    void Settle();
    void Clear();

    std::uint32_t At(int x, int y) const { return CountAt(Index(x, y)); }
    std::uint32_t Max() const { return max_; }

    // The top of the colour scale (DensityScaleTop of the highest count), and each pixel's colour
    // on it, 1000 x 700 row after row, white where no ray crossed: kept with every Add, so that
    // showing a change costs no more than the pixels it changed.
    std::uint32_t ScaleTop() const { return top_; }
    const QRgb* Colours() const { return colours_.data(); }

    // The pixels changed since the last call (all of them after Clear; all counted ones after a new
    // scale), or none.
    std::optional<PixelRect> TakeChanged();

private:
    static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * 1000 + static_cast<std::size_t>(x); }
    std::uint32_t CountAt(std::size_t i) const { return low_[i] < kHigh ? low_[i] : high_[i]; }
    template <bool OncePerRay>
    void AddSegment(const RayVertex& from, const RayVertex& to, int width);
    // Adds the segment's pixels in the picture to pixels_, those the ray has not crossed yet alone.
    template <bool OncePerRay, bool Clipped>
    void CollectLine(QPoint a, QPoint b, int width);
    void CountPixels();
    // Whether `box` grows the changed area; false when it lies wholly outside the picture.
    bool Touch(PixelRect box);
    void Recolour();
    QRgb ColourOf(std::uint32_t count) const
    {
        return count < byCount_.size() ? byCount_[count] : palette_[DensityShade::Of(count)];
    }

    // Each pixel's count in a byte, and in high_ from kHigh on (high_ means nothing below it): a
    // quarter of the memory a press's counting reaches into, where most time goes waiting for it.
    static constexpr std::uint8_t kHigh = 255;
    std::vector<std::uint8_t> low_;
    std::unique_ptr<std::uint32_t[]> high_;
    std::vector<QRgb> colours_;
    // The pixels a ray of several segments has counted so far, one bit each, so that a ray crossing
    // itself counts once (one segment never does), and the words it set, which alone are cleared
    // after it. An eighth of the counts' size, it stays in the cache between rays.
    std::vector<std::uint64_t> seen_;
    std::vector<std::uint32_t> seenWords_;
    // The pixels of the ray being counted, once each.
    std::vector<std::uint32_t> pixels_;
    std::uint32_t max_ = 0;
    std::uint32_t top_ = 0;
    std::array<QRgb, 256> palette_{};
    // The colour of each low count on the scale, so that most pixels cost one look-up.
    std::array<QRgb, 1024> byCount_{};
    std::optional<PixelRect> changed_;
    // Everything counted since Clear, and each pixel first crossed since then, in that order: what a
    // new scale colours again and Clear whitens, without looking at the pixels no ray crossed.
    std::optional<PixelRect> counted_;
    std::unique_ptr<std::uint32_t[]> crossed_; // room for every pixel, touched only as used
    std::size_t crossedCount_ = 0;
};
