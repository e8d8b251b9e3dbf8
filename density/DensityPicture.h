// The density map as a picture: viridis on a logarithmic scale over white, with a small legend.
#pragma once

#include "density/DensityMap.h"

#include <QImage>
#include <QRect>

class QFont;
class QPainter;

// Where the legend stands: bottom right, where the built-in scene has free space.
constexpr QRect kDensityLegendBox(770, 630, 220, 60);

// The map's colours as a picture, read in place: valid while the map lives, its changes showing as they are made.
QImage DensityColoursInPlace(const DensityMap& map);

// The legend in kDensityLegendBox, in the painter's font: the bar from 1 to the scale's top with each
// power of ten, and the highest count. Its scale, which changes far less often than the count, as a
// picture of its own.
QImage DensityLegendScale(std::uint32_t top, const QFont& font);
void PaintDensityHighest(QPainter& painter, std::uint32_t max);
void PaintDensityLegend(QPainter& painter, const DensityMap& map);

// 1000 x 700 in RGB32, the legend included in `font` (the window's).
QImage DensityPicture(const DensityMap& map, const QFont& font);
