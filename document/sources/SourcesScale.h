// The sources map's colour scale: viridis on a logarithm of the share, over four powers of ten
// below the power of ten at or above the strongest pixel, with its legend.
#pragma once

#include "kernel/study/WallSources.h"

#include <QImage>
#include <QRect>
#include <QRgb>

class QFont;

struct SourcesScale {
    static constexpr int kDecades = 4;
    double top = 1e-4; // a power of ten, at or above every pixel's share
    double Bottom() const;
    // Viridis from the darkest at Bottom() (and below) to the brightest at top, even in the logarithm.
    QRgb ColourOf(double share) const;
};

// The scale for `sources`: the power of ten at or above the strongest pixel's share (1e-4 with none),
// so that the colours move only when the strongest pixel passes a power of ten.
SourcesScale ScaleOf(const WallSources& sources);

// Where the legend stands: bottom left, where the built-in scene has free space (the density's
// legend stands bottom right).
constexpr QRect kSourcesLegendBox(10, 630, 280, 60);

// The legend for kSourcesLegendBox: the bar with a tick and its per cent at each power of ten.
// Drawn at `pixelScale` device pixels a picture pixel, so that a picture shown smaller or larger
// shows it sharp, with every sign of its labels, rather than a copy of it scaled.
QImage SourcesLegend(const SourcesScale& scale, const QFont& font, double pixelScale = 1);
