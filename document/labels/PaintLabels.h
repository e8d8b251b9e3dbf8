// Drawing placed names: each in a pale box with a line to the pixel it names, in picture pixels.
#pragma once

class QPainter;
struct PlacedLabels;

// Paints in the painter's coordinates taken as the picture's pixels (scale it for another size).
void PaintLabels(QPainter& painter, const PlacedLabels& placed);

// The ink of the names, their boxes' edges and their lines: a dark blue no material or ray is drawn in.
inline constexpr unsigned kLabelInk = 0xFF1E2A78;
