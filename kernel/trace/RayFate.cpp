// The classification of a march result into a fate.
#include "kernel/trace/RayFate.h"

RayFate FateOf(const MarchResult& ray, PixelPoint last, const std::optional<PixelRect>& eyepiece)
{
    switch (ray.end) {
    case RayEnd::Absorbed:
        // Without a rectangle every absorbed ray counts as Absorbed.
        if (eyepiece && eyepiece->Contains(last.x, last.y))
            return {.kind = FateKind::Eyepiece, .end = last};
        return {.kind = FateKind::Absorbed, .end = last};
    case RayEnd::LeftPicture: {
        // Bottom is what the three tests leave over: (500, 700) fails them all and keeps it.
        PictureEdge edge = PictureEdge::Bottom;
        if (last.x < 0)
            edge = PictureEdge::Left;
        else if (last.x >= kPlaneWidth)
            edge = PictureEdge::Right;
        else if (last.y < 0)
            edge = PictureEdge::Top;
        return {.kind = FateKind::LeftPicture, .end = last, .edge = edge};
    }
    // `last` goes unread here, so end stays (0, 0).
    case RayEnd::VertexCapPassed: return {.kind = FateKind::Abandoned, .cap = MarchCap::Vertex};
    case RayEnd::StepCapReached: return {.kind = FateKind::Abandoned, .cap = MarchCap::Step};
    }
    // Reached only when ray.end holds no named RayEnd value; the ray then counts as given up.
    return {.kind = FateKind::Abandoned, .cap = MarchCap::Step};
}
