// Where a marched ray ended, in the words light is counted in: eyepiece, wall, edge or given up.
#pragma once

#include "kernel/scene/SceneRegions.h"
#include "kernel/trace/RayMarch.h"

#include <cstdint>
#include <optional>

enum class FateKind {
    Eyepiece,    // absorbed by a wall pixel inside the scene's eyepiece rectangle
    Absorbed,    // absorbed by any other wall pixel
    LeftPicture, // stepped outside 0..999 x 0..699
    Abandoned,   // past the vertex cap or the step cap; such a ray is not drawn
};

enum class PictureEdge { Top, Bottom, Left, Right };
enum class MarchCap { Vertex, Step };

// The last vertex of a drawn ray: the wall pixel that absorbed it, or the pixel outside the
// picture that it reached.
struct PixelPoint {
    std::int32_t x, y;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct RayFate {
    FateKind kind;
    PixelPoint end{};             // Eyepiece, Absorbed, LeftPicture
    PictureEdge edge{};           // LeftPicture
    MarchCap cap{};               // Abandoned
    friend bool operator==(const RayFate&, const RayFate&) = default;
};

// The fate of `ray`, whose last vertex is `last` (read only for a drawn ray).
//
// "Landed in the eyepiece rectangle" means: the ray ended absorbed, on a wall pixel that lies in
// the rectangle. The eyepiece is where the observer's eye takes the light, so it must stop the
// ray there; a ray that crosses free or mirror pixels of the rectangle and goes on has not
// ended, and a ray abandoned on a step inside it is not drawn and stays abandoned. The built-in
// eyepiece is itself wall (the drawtube's cover, row 95), so every ray absorbed on one of its
// pixels is an eyepiece ray. A ray that leaves the picture has left, whatever the rectangle says
// about pixels outside the picture.
//
// A ray leaving across a corner (both coordinates outside) is given the left or right edge:
// x is tested before y, as the march's bounds test lists them.
RayFate FateOf(const MarchResult& ray, PixelPoint last, const std::optional<PixelRect>& eyepiece);

// The last vertex as MarchRay wrote it into `path`.
inline PixelPoint LastVertex(const MarchResult& ray, const RayPath& path)
{
    return {static_cast<std::int32_t>(path.xs[ray.segments]), static_cast<std::int32_t>(path.ys[ray.segments])};
}
