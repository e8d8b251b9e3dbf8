#include "kernel/trace/RayMarch.h"

#include "kernel/trace/Unit1Initialization.h"
#include "kernel/trace/RayState.h"
#include "kernel/trace/Reflect.h"

namespace {

// The march with the concave mirror's rule given: the built-in scene's loop stays the one it was,
// the choice of rule made once per ray, outside it. The rule may move the ray as well as turn it
// (a scene's own primary steps it back out of the face: see ReflectPrimary).
template <class Concave>
MarchResult March(ScenePlane plane, double x, double y, double dx, double dy, int vertexCap, RayPath& path,
                  Concave reflectConcave)
{
    // The position is kept in locals as well: the globals are written every step but, since the
    // path's doubles might alias them, reading them back would cost a reload each step.
    double posX = x, posY = y;
    RayPos = {x, y};
    path.xs[0] = x;
    path.ys[0] = y;
    int n = 1;
    const auto vertexAt = [&](int place, std::int32_t px, std::int32_t py) {
        path.xs[place] = px;
        path.ys[place] = py;
    };
    for (int steps = 0;;) {
        const double nx = posX + dx;
        const double ny = posY + dy;
        const std::int32_t px = static_cast<std::int32_t>(nx);
        const std::int32_t py = static_cast<std::int32_t>(ny);
        RayPixel = {px, py};
        RayPos = {nx, ny};
        posX = nx;
        posY = ny;
        if (n > vertexCap)
            return {RayEnd::VertexCapPassed, n, nx, ny, dx, dy, steps + 1};
        if (!InsidePlane(px, py)) {
            vertexAt(n, px, py);
            return {RayEnd::LeftPicture, n, nx, ny, dx, dy, steps + 1};
        }
        const std::int32_t material = plane[px][py];
        if (material == mcAbsorber) {
            vertexAt(n, px, py);
            return {RayEnd::Absorbed, n, nx, ny, dx, dy, steps + 1};
        } else if (material == mcConcaveMirror) {
            reflectConcave(posX, posY, dx, dy, px, py);
            vertexAt(n++, px, py);
        } else if (material == mcDiagonalMirror) {
            posX = nx - dx;
            posY = ny - dy;
            RayPos = {posX, posY};
            ReflectDiagonal(dx, dy, Sin45);
            vertexAt(n++, px, py);
        } else if (material == mcHorizontalMirror) {
            dy = -dy;
            vertexAt(n++, px, py);
        }
        if (++steps == kStepCap)
            return {RayEnd::StepCapReached, n, posX, posY, dx, dy, steps};
    }
}

} // namespace

MarchResult MarchRay(ScenePlane plane, const ScenePrimary& primary, double x, double y, double dx, double dy,
                     int vertexCap, RayPath& path)
{
    if (primary.shape == PrimaryShape::BuiltIn)
        return March(plane, x, y, dx, dy, vertexCap, path,
                     [](double&, double&, double& rdx, double& rdy, std::int32_t px, std::int32_t py) {
                         ReflectConcave(rdx, rdy, px, py);
                     });
    return March(plane, x, y, dx, dy, vertexCap, path,
                 [&primary](double& rx, double& ry, double& rdx, double& rdy, std::int32_t px, std::int32_t py) {
                     ReflectPrimary(rx, ry, rdx, rdy, px, py, primary);
                     RayPos = {rx, ry};
                 });
}
