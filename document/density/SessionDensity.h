// The density of the rays a session's layer shows, kept up to date step by step.
#pragma once

#include "document/density/DensityMap.h"
#include "document/history/History.h"

#include <vector>

class SessionDensity {
public:
    // The rays the layer shows after the first `done` of `steps` (FirstShownStep), traced again: a
    // new step is added to the map, anything else (undo, erase, a scene change) counts again from
    // the first shown.
    DensityMap& Follow(const History& steps, std::size_t done);

    // Called on every change of the history without following it: a step at or after `done` may be
    // replaced later, so the map forgets it holds one (cheaply; the next Follow counts again).
    void Rewind(std::size_t done);

    const DensityMap& Map() const { return map_; }

private:
    DensityMap map_;
    // The map holds the rays of steps from_ .. done_ - 1.
    std::size_t from_ = 0, done_ = 0;
    bool stale_ = false;
};
