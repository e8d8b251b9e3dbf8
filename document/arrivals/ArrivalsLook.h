// How the light reaching the eyepiece is marked: which rays count as arriving, the marked pen and
// the veil that dims everything else, shared by the arrivals view and the aim preview.
#pragma once

#include "document/counts/StepCounts.h"
#include "kernel/trace/LineRaster.h"
#include "document/drawing/RayPens.h"

#include <QRgb>
#include <algorithm>
#include <optional>
#include <vector>

// Strong magenta inside a near-black edge: no ray's pen, the preview's orange or the starlights'
// colour-blind-safe palette comes near a full red and blue together, a projector shows it at its
// brightest, and the edge keeps it apart from pale walls and the dimmed rays alike. Widened as the
// preview widens its rays, so that a marked fan ray reads from the back of a room.
inline constexpr QRgb kArrivalColour = 0xFFFF00FF;
inline constexpr QRgb kArrivalEdgeColour = 0xFF200020;
inline constexpr int kArrivalWidening = 2;
inline constexpr int kArrivalEdgeWidening = 4;
// White at 65 % over everything beneath the marked rays (premultiplied): each ray keeps its own
// hue, faded toward white, and a dimmed blue fan ray (166, 166, 255) stays visible.
inline constexpr int kVeilAlpha = 166;
inline constexpr QRgb kArrivalVeil = qRgba(kVeilAlpha, kVeilAlpha, kVeilAlpha, kVeilAlpha);

// Whether `ray` ends in the eyepiece, exactly as the counts and the report say so.
inline bool Arrives(const TracedRay& ray, const std::optional<PixelRect>& eyepiece)
{
    return ray.Drawn() && FateOf(ray, eyepiece).kind == FateKind::Eyepiece;
}

// Hands `put(x, y, colour)` the pixels of `rays` marked: every edge beneath every core, so that
// where marked rays cross no edge cuts a line. Pixels outside the picture are handed over too.
template <class Put>
void ForEachMarkedPixel(const std::vector<const TracedRay*>& rays, Put&& put)
{
    for (const int widening : {kArrivalEdgeWidening, kArrivalWidening})
        for (const TracedRay* ray : rays) {
            const int width = std::max(PenOf(ray->source).width, 1) + widening;
            const QRgb colour = widening == kArrivalWidening ? kArrivalColour : kArrivalEdgeColour;
            for (int j = 1; j <= ray->march.segments; ++j) {
                const LinePoint from{static_cast<int>(ray->vertices[j - 1].x), static_cast<int>(ray->vertices[j - 1].y)};
                const LinePoint to{static_cast<int>(ray->vertices[j].x), static_cast<int>(ray->vertices[j].y)};
                ForEachLinePixel(from, to, width, [&](int x, int y) { put(x, y, colour); });
            }
        }
}
