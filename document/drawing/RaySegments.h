// The lines a drawn ray is painted as: one per segment of its march, vertices truncated toward zero.
#pragma once

#include "kernel/trace/TracedRays.h"

#include <QPoint>

// Hands `line(from, to)` each segment of `ray`'s path, in order; nothing for a ray that did not end.
template <class Line>
void ForEachRaySegment(const TracedRay& ray, Line&& line)
{
    if (!ray.Drawn())
        return;
    for (int j = 1; j <= ray.march.segments; ++j)
        line(QPoint(static_cast<int>(ray.vertices[j - 1].x), static_cast<int>(ray.vertices[j - 1].y)),
             QPoint(static_cast<int>(ray.vertices[j].x), static_cast<int>(ray.vertices[j].y)));
}
