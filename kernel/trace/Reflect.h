// Mirror rules for a step vector (dx, dy).
#pragma once

#include "kernel/scene/ScenePrimary.h"

#include <cmath>
#include <cstdint>

// Mirrors (dx, dy) about the normal (c, s): into the normal's frame, the normal component
// negated, back out. For a normal of length L the result is the mirror image times L^2.
// Written step by step so the doubles round exactly as the tracers' results are known to.
inline void ReflectAbout(double& dx, double& dy, double c, double s)
{
    double a = dx * c + dy * s;
    double b = (-dx) * s + dy * c;
    dx = -a;
    dy = b;
    a = dx * c - dy * s;
    b = dx * s + dy * c;
    dx = a;
    dy = b;
}

// The concave primary: a sphere of radius 1675 whose vertex is (936, 350). The normal at a
// pixel is the vector from the centre (-739, 350), divided by the radius but not normalised,
// so every bounce also lengthens the step a little.
constexpr double kMirrorRadius = 1675;
constexpr double kMirrorVertexX = 936;
constexpr std::int32_t kOpticalAxisY = 350;

inline void ReflectConcave(double& dx, double& dy, std::int32_t px, std::int32_t py)
{
    const double c = (kMirrorRadius - kMirrorVertexX + px) / kMirrorRadius;
    const double s = static_cast<double>(py - kOpticalAxisY) / kMirrorRadius;
    ReflectAbout(dx, dy, c, s);
}

// A scene's own primary: the true normal at the pixel, normalised, so the step keeps its length.
// The sphere's normal points from its centre, the paraboloid's (2F, y - VY) is the gradient of
// (y - VY)^2 - 4F(VX - x). At the sphere's very centre there is no normal and the step goes on:
// false then, true when the step was turned.
inline bool ReflectOwnPrimary(double& dx, double& dy, std::int32_t px, std::int32_t py, const ScenePrimary& primary)
{
    double nx, ny;
    if (primary.shape == PrimaryShape::Sphere) {
        nx = px - primary.x;
        ny = py - primary.y;
    } else {
        nx = 2 * primary.length;
        ny = py - primary.y;
    }
    const double len = std::sqrt(nx * nx + ny * ny);
    if (len == 0)
        return false;
    const double c = nx / len;
    const double s = ny / len;
    ReflectAbout(dx, dy, c, s);
    return true;
}

// The concave-mirror rule of a scene at the step that reached (px, py), now at (x, y): the
// built-in one turns the step where the ray stands; a scene's own primary steps the ray back out
// of its face first, as the diagonal does, so that the turned ray leaves the mirror. Turned inside
// a face a few pixels thick, a ray whose step is shorter than a pixel would land in the face again
// and be turned back, to and fro until given up. Where there is no normal the ray goes on.
inline void ReflectPrimary(double& x, double& y, double& dx, double& dy, std::int32_t px, std::int32_t py,
                           const ScenePrimary& primary)
{
    if (primary.shape == PrimaryShape::BuiltIn) {
        ReflectConcave(dx, dy, px, py);
        return;
    }
    const double stepX = dx, stepY = dy;
    if (ReflectOwnPrimary(dx, dy, px, py, primary)) {
        x = x - stepX;
        y = y - stepY;
    }
}

// The flat diagonal, running from upper left to lower right: normal (Sin45, -Sin45).
inline void ReflectDiagonal(double& dx, double& dy, double sin45) { ReflectAbout(dx, dy, sin45, -sin45); }
