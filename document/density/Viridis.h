// The viridis colour map, perceptually even from dark violet to yellow.
#pragma once

#include <QRgb>

// The colour at t in 0 .. 1 (clamped).
QRgb Viridis(double t);
