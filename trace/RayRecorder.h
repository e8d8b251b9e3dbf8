// The listener the tracers hand every marched ray to, drawn or abandoned, in drawing order.
#pragma once

#include "trace/RayMarch.h"
#include "trace/RayPath.h"

#include <cstdint>

enum class RayRole { Main, Secondary };

class RayRecorder {
public:
    virtual ~RayRecorder() = default;
    // `path` holds the vertices the march wrote: 0 .. march.segments for a drawn ray, 0 .. segments-1
    // for an abandoned one. The pen is the drawing layer's as the tracer set it (colour 0x00BBGGRR).
    virtual void Record(RayRole role, const MarchResult& march, const RayPath& path, std::uint32_t penColour,
                        int penWidth) = 0;
};
