// How each source of ray is drawn: its pen and its place in the paint order, one row a source.
#pragma once

#include "kernel/trace/RaySource.h"

#include <QRgb>

struct RayPen {
    QRgb colour;
    int width; // pixels across the line
};

// Rays of run kInTracedOrder are painted as they were traced. Consecutive rays of another run are
// painted together, pass by pass, the lower pass first (beneath), each pass in traced order.
struct RayLook {
    RaySource source;
    RayPen pen;
    int run;
    int pass;
};
constexpr int kInTracedOrder = 0;
constexpr int kPaintPasses = 2;

const RayLook& LookOf(RaySource source);
inline RayPen PenOf(RaySource source) { return LookOf(source).pen; }
