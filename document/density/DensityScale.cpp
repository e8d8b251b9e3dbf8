// The scale's top, its shades and its palette.
#include "document/density/DensityScale.h"

#include "document/density/Viridis.h"

#include <algorithm>

std::uint32_t DensityScaleTop(std::uint32_t max)
{
    // In 64 bits, since a highest count above 10^9 takes the top to 10^10, which is then capped at
    // UINT32_MAX. A max of 1000 stays 1000; 1001 gives 10000.
    std::uint64_t top = 10;
    while (top < max)
        top *= 10;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(top, UINT32_MAX));
}

std::array<QRgb, 256> DensityPalette(std::uint32_t top)
{
    // A top of 10 has shade 40, so shades 1 to 40 span the colours and higher ones clamp to the
    // brightest.
    const int last = DensityShade::Of(top);
    std::array<QRgb, 256> palette{};
    palette[0] = kUncrossedColour;
    for (int shade = 1; shade < 256; ++shade)
        palette[static_cast<std::size_t>(shade)] = Viridis(static_cast<double>(shade - 1) / (last - 1));
    return palette;
}
