// The density map as a picture: viridis on a logarithmic scale over white, with a small legend.
#pragma once

#include "document/density/DensityMap.h"

#include <QImage>
#include <QRect>

class QFont;

// Where the legend stands: bottom right, where the built-in scene has free space.
constexpr QRect kDensityLegendBox(770, 630, 220, 60);

// The map's colours as a picture, read in place: valid while the map lives, its changes showing as they are made.
QImage DensityColoursInPlace(const DensityMap& map);

// The legend for kDensityLegendBox: the bar from 1 to the scale's top with a tick and its count at
// each power of ten. It changes only with the scale.
QImage DensityLegend(std::uint32_t top, const QFont& font);

// 1000 x 700 in RGB32, the legend included in `font` (the window's).
QImage DensityPicture(const DensityMap& map, const QFont& font);
