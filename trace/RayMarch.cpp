/*
 * Advances a ray by repeated addition of its step vector, looks up the material under each new
 * position, and turns the ray at mirrors until it is absorbed, leaves the plane or reaches a cap.
 * Start, mirror hits and a drawn end become vertices in `path`. The current position and pixel
 * live in the globals RayPos and RayPixel, so two marches must not run at once.
 */
#include "trace/RayMarch.h"

#include "app/Unit1Initialization.h"
#include "trace/RayState.h"
#include "trace/Reflect.h"

MarchResult MarchRay(ScenePlane plane, double x, double y, double dx, double dy, int vertexCap, RayPath& path)
{
    RayPos = {x, y};
    path.xs[0] = x;
    path.ys[0] = y;
    int n = 1;
    const auto vertexAt = [&](int place) {
        path.xs[place] = RayPixel.x;
        path.ys[place] = RayPixel.y;
    };
    for (int steps = 0;;) {
        const double nx = RayPos.x + dx;
        const double ny = RayPos.y + dy;
        RayPixel = {static_cast<std::int32_t>(nx), static_cast<std::int32_t>(ny)};
        RayPos = {nx, ny};
        // Tested after the move but before the lookup: with a cap of 50 the march gives up at n =
        // 51, with vertices 0 to 50 written.
        if (n > vertexCap)
            return {RayEnd::VertexCapPassed, n, nx, ny, dx, dy, steps + 1};
        const std::int32_t px = RayPixel.x;
        const std::int32_t py = RayPixel.y;
        if (!InsidePlane(px, py)) {
            // n is not advanced here, so the returned count is also the index of this last vertex.
            vertexAt(n);
            return {RayEnd::LeftPicture, n, nx, ny, dx, dy, steps + 1};
        }
        const std::int32_t material = plane[px][py];
        if (material == mcAbsorber) {
            vertexAt(n);
            return {RayEnd::Absorbed, n, nx, ny, dx, dy, steps + 1};
        } else if (material == mcConcaveMirror) {
            ReflectConcave(dx, dy, px, py);
            vertexAt(n++);
        } else if (material == mcDiagonalMirror) {
            // Undoes the step, so the reflected ray sets off from the point before the mirror; the
            // vertex still records the mirror pixel.
            RayPos = {nx - dx, ny - dy};
            ReflectDiagonal(dx, dy, Sin45);
            vertexAt(n++);
        } else if (material == mcHorizontalMirror) {
            dy = -dy;
            vertexAt(n++);
        }
        // No vertex is written on this exit, so place n is unfilled.
        if (++steps == kStepCap)
            return {RayEnd::StepCapReached, n, RayPos.x, RayPos.y, dx, dy, steps};
    }
}
