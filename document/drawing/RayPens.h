// How each source of ray is drawn: its pen and its place in the paint order, one row a source.
#pragma once

#include "kernel/trace/RaySource.h"
#include "kernel/trace/TracedRays.h"

#include <QRgb>

struct RayPen {
    QRgb colour;
    int width; // pixels across the line
};

// Rays of run kInTracedOrder are painted as they were traced. Consecutive rays of another run are
// painted together, pass by pass, the lower pass first (beneath), each pass in traced order. A ray
// `beneath` all else is painted on the layer's background alone: it covers no ray painted before
// it, and any painted after it covers it. Starlight's pen colour is its starlight's (StarlightPalette).
struct RayLook {
    RaySource source;
    RayPen pen;
    int run;
    int pass;
    bool beneath;
};
constexpr int kInTracedOrder = 0;
constexpr int kPaintPasses = 2;

// What the drawing layer holds where no ray was painted.
constexpr QRgb kLayerBackground = qRgb(255, 255, 255);

const RayLook& LookOf(RaySource source);
// A source's pen; for starlight, the first starlight's.
inline RayPen PenOf(RaySource source) { return LookOf(source).pen; }
// The pen of `ray`, in its starlight's colour when it is one.
RayPen PenOf(const TracedRay& ray);
// Whether `ray` is painted only onto the layer's background.
inline bool PaintedBeneath(const TracedRay& ray) { return LookOf(ray.source).beneath; }
