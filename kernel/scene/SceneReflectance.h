// How much of the light a wall absorbs it sends out again: the scene's value, or a wall pixel's own.
#pragma once

#include "kernel/scene/ScenePlane.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Flat black paint reflects about 5 %: what a scene that names no value is taken to be painted with.
inline constexpr double kDefaultReflectance = 0.05;

struct SceneReflectance {
    double scene = kDefaultReflectance; // in [0, 1]
    // Each pixel's red byte at x * kPlaneHeight + y, or empty when every wall takes `scene`. A wall
    // pixel whose red byte is not 0 reflects red / 255 instead, so black walls take the scene's value.
    std::vector<std::uint8_t> red;

    double At(int x, int y) const
    {
        if (!red.empty() && InsidePlane(x, y))
            if (const std::uint8_t r = red[static_cast<std::size_t>(x) * kPlaneHeight + static_cast<std::size_t>(y)]; r != 0)
                return r / 255.0;
        return scene;
    }
};
