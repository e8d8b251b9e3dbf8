// The share of a press's light that reaches the eyepiece, direct and after scattering off a wall.
#pragma once

#include "kernel/scene/SceneRegions.h"
#include "kernel/trace/TracePress.h"

#include <optional>
#include <vector>

// The press's light is what it sends in: its main ray (1) and, for the parallel kind, each beam
// ray (1 each), so the share is of that whole. A fan adds no light of its own: its main ray carries
// the exact share its wall scattered into the eyepiece over every direction (none from a main ray
// that reached the eyepiece itself), whatever its 126 drawn rays sampled.
struct EyepieceShare {
    double light = 0;     // 0: the press traced nothing
    double direct = 0;    // main and beam rays that reached the eyepiece
    double scattered = 0; // the main rays' exact scattered shares
    double accepted = 0;  // of direct and scattered, what arrived within the eyepiece's cone
    double Direct() const { return light > 0 ? direct / light : 0; }
    double Scattered() const { return light > 0 ? scattered / light : 0; }
    double Total() const { return light > 0 ? (direct + scattered) / light : 0; }
    double Accepted() const { return light > 0 ? accepted / light : 0; }
};

// The share of the rays one press of `kind` traced.
EyepieceShare ShareOf(RayKind kind, const std::vector<TracedRay>& traced, const std::optional<PixelRect>& eyepiece);
