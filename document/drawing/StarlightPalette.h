// The colours that tell the starlights on the layer apart: one a starlight, by its order.
#pragma once

#include <QRgb>
#include <cstddef>

struct StarlightColours {
    QRgb main; // its main rays
    QRgb fan;  // its fans: the same colour, pale
};

// Six colours of Okabe and Ito's palette, which viewers with any common colour blindness still
// tell apart (its yellow and black left out: the one vanishes on the white layer, the other is the
// walls'). The first is vermilion, the palette's nearest to the red a single starlight was drawn in.
inline constexpr std::size_t kStarlightColourCount = 6;

// The colours of starlight `order` (0 the first); after the sixth the palette starts again.
StarlightColours StarlightColoursOf(int order);
