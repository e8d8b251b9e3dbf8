// The starlights' palette as a table, each fan tint mixed from its colour.
#include "document/drawing/StarlightPalette.h"

#include <array>

namespace {

// A fan's tint: a third of the colour over the white of the layer, pale enough that the main rays
// stand out above it and still of the colour's hue.
constexpr QRgb Tint(QRgb colour)
{
    const auto mix = [](int c) { return (c * 35 + 255 * 65 + 50) / 100; };
    return qRgb(mix(qRed(colour)), mix(qGreen(colour)), mix(qBlue(colour)));
}

// The blue comes fourth: a second or third starlight, the ones a lesson draws most, should not
// look like a press's blue scatter.
constexpr std::array<QRgb, kStarlightColourCount> kColours{
    qRgb(213, 94, 0),    // vermilion
    qRgb(0, 158, 115),   // bluish green
    qRgb(204, 121, 167), // reddish purple
    qRgb(0, 114, 178),   // blue
    qRgb(230, 159, 0),   // orange
    qRgb(86, 180, 233),  // sky blue
};

} // namespace

StarlightColours StarlightColoursOf(int order)
{
    const int count = static_cast<int>(kColours.size());
    const QRgb colour = kColours[static_cast<std::size_t>(((order % count) + count) % count)];
    return {colour, Tint(colour)};
}
