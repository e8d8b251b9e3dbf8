// The stretches of wall that send stray light: runs of touching source pixels, strongest first.
#pragma once

#include "kernel/scene/SceneRegions.h"
#include "kernel/study/WallSources.h"

#include <cstddef>
#include <vector>

struct WallStretch {
    double light = 0;     // its pixels' light, summed
    double share = 0;     // of the light that entered
    double acceptedShare = 0; // of that, what arrived within the eyepiece's cone
    int pixels = 0;
    PixelRect box{};      // corners included
    double centreX = 0, centreY = 0; // weighted by each pixel's light: where most of it comes from
    double accepted = 0;  // its pixels' accepted light, summed
};

// The pixels of `sources` grouped into runs of pixels that touch at a side or a corner, the
// `count` strongest first (equal ones by their first pixel, by y then x).
std::vector<WallStretch> StrongestStretches(const WallSources& sources, std::size_t count = 10);
