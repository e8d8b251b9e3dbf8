// Two common Newtonians, and a fast sphere with the same paraboloid beside it: their figures tell
// them apart (the sphere's aberration stays below a pixel of the picture).
#include "document/samples/DesignedSamples.h"

#include <array>

namespace {

constexpr std::array kSamples{
    DesignedSample{"newtonian-200-f4.5.png", "aperture=200,focal-length=900"},
    DesignedSample{"newtonian-150-f8-sphere.png", "aperture=150,focal-length=1200,primary=sphere"},
    DesignedSample{"fast-150-f3-sphere.png", "aperture=150,focal-length=450,primary=sphere"},
    DesignedSample{"fast-150-f3-paraboloid.png", "aperture=150,focal-length=450"},
};

} // namespace

std::span<const DesignedSample> DesignedSamples() { return kSamples; }
