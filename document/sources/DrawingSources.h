// Where the drawing's stray light comes from: the fans' light into the eyepiece, credited to the
// wall pixel that scattered each fan, over the presses the drawing shows.
#pragma once

#include "document/history/History.h"
#include "kernel/scene/SceneRegions.h"
#include "kernel/study/WallSources.h"

#include <optional>

// Adds one step's rays (in drawing order) to `sum`. A main ray and each beam ray bring one unit of
// light in; a fan brings none, and the exact share its main ray carries (what the wall scattered
// into the eyepiece over every direction) is credited to the wall pixel that absorbed it. The
// secondary rays after a main ray are its fan when the main ray was absorbed and they are the fan's
// 126 (a beam has ten at most), so a step of several presses, or of main rays each with its fan,
// is read ray by ray alike.
void AddDrawingSources(const TracedRays& rays, const std::optional<PixelRect>& eyepiece, WallSourceSum& sum);

// The sources of the rays the drawing layer shows after the first `done` of `steps` (since the
// last erase or scene change), kept up to date step by step as SessionDensity keeps its map.
class SessionSources {
public:
    const WallSourceSum& Follow(const History& steps, std::size_t done, const std::optional<PixelRect>& eyepiece);
    void Rewind(std::size_t done)
    {
        if (done < done_)
            stale_ = true;
    }
    WallSources Result() const { return sum_.Result(); }

private:
    WallSourceSum sum_;
    std::size_t from_ = 0, done_ = 0;
    std::optional<PixelRect> eyepiece_;
    bool stale_ = false;
};
