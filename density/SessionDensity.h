// The density of the rays a session's layer shows, kept up to date step by step.
#pragma once

#include "density/DensityMap.h"
#include "session/Step.h"

#include <vector>

class SessionDensity {
public:
    // The rays of the first `done` of `steps` since the last erase among them: a new step is
    // added to the map, anything else (undo, erase, a redone erase) counts again from that erase.
    void Follow(const std::vector<Step>& steps, std::size_t done);

    const DensityMap& Map() const { return map_; }

private:
    DensityMap map_;
    // The map holds the rays of steps from_ .. done_ - 1.
    std::size_t from_ = 0, done_ = 0;
};
