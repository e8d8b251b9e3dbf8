// The sample telescopes the designer makes at build time, as the keys a maker would type.
#pragma once

#include <span>

struct DesignedSample {
    const char* fileName;
    const char* keys; // as for --new-telescope
};

std::span<const DesignedSample> DesignedSamples();
