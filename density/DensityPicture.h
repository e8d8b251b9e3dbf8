// The density map as a picture: viridis on a logarithmic scale over white, with a small legend.
#pragma once

#include "density/DensityMap.h"

#include <QImage>

// 1000 x 700; a pixel no ray crossed is white, one crossed n times has Viridis(log(n) / log(max))
// (every crossed pixel the same colour, the map's darkest, when max is 1).
QImage DensityPicture(const DensityMap& map);
