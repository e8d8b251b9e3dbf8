// The density's colour scale: logarithmic from 1 to a power of ten at or above the highest count, so
// that the colours of the pixels already shown change only when the highest count passes one.
#pragma once

#include <QRgb>
#include <array>
#include <bit>
#include <cstdint>

// The scale's top for a highest count of `max`: the smallest power of ten at or above it, 10 at least.
std::uint32_t DensityScaleTop(std::uint32_t max);

// A count's shade, about twelve to a doubling: 0 for none, 1 for one crossing, 255 at most.
// Colours are chosen per shade, so that a pixel costs a small table's look-up.
class DensityShade {
public:
    static std::uint8_t Of(std::uint32_t count)
    {
        if (count == 0)
            return 0;
        const int doublings = std::bit_width(count) - 1;
        const std::uint32_t fraction = (doublings >= 8 ? count >> (doublings - 8) : count << (8 - doublings)) & 0xFF;
        const int shade = 1 + kPerDoubling * doublings + kWithinDoubling[fraction];
        return static_cast<std::uint8_t>(shade < 255 ? shade : 255);
    }

private:
    static constexpr int kPerDoubling = 12;
    // The shades within one doubling, by the 8 bits after a count's leading one: how many of the
    // twelfth-powers of two, 2^(k/12) for k = 1 .. 11, the count's mantissa reaches.
    static constexpr std::array<std::uint8_t, 256> kWithinDoubling = [] {
        constexpr double kTwelfthOfADoubling = 1.0594630943592953; // 2^(1/12)
        std::array<std::uint8_t, 256> table{};
        for (std::size_t j = 0; j < table.size(); ++j) {
            double step = 256.0;
            for (int k = 1; k < kPerDoubling; ++k) {
                step *= kTwelfthOfADoubling;
                if (256.0 + static_cast<double>(j) >= step)
                    ++table[j];
            }
        }
        return table;
    }();
};

// Where no ray crossed.
inline constexpr QRgb kUncrossedColour = 0xFFFFFFFF;

// The colour of each shade on the scale up to `top`: white for none, then viridis from the darkest
// (one crossing) to the brightest (`top` crossings), evenly in the logarithm.
std::array<QRgb, 256> DensityPalette(std::uint32_t top);
