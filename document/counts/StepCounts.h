// How many of a step's rays ended where: the main ray's fate, the fan's or beam's counts per fate,
// and the totals since the last erase.
#pragma once

#include "document/counts/EyepieceShare.h"
#include "document/history/History.h"
#include "kernel/trace/RayFate.h"

#include <optional>
#include <vector>

struct FateCounts {
    int eyepiece = 0, absorbed = 0, left = 0, abandoned = 0;

    void Add(FateKind kind);
    int Total() const { return eyepiece + absorbed + left + abandoned; }
    friend bool operator==(const FateCounts&, const FateCounts&) = default;
};

// The fate of a recorded ray; an abandoned ray's vertices are not read.
RayFate FateOf(const TracedRay& ray, const std::optional<PixelRect>& eyepiece);

struct StepCounts {
    const Step* step = nullptr;            // the last step in effect; null before the first
    std::optional<PressInput> press;       // the press it traced last: its own, or the last a scene
                                           // step traced again; none for an erase or a scene step
                                           // that traced nothing
    std::optional<RayFate> main;            // none when the step traced no main ray
    std::optional<FateCounts> secondary;    // the fan or the beam; none when there is none
    FateCounts sinceErase;                  // the fans' and beams' rays the layer shows (since the last
                                            // erase or scene change): the light whose share reaches the
                                            // eyepiece, which a main ray would skew
    std::optional<EyepieceShare> share;     // of the press's light, when it traced a main ray;
                                            // of the starlight's, its main rays one unit each
    std::optional<StarlightInput> starlight = std::nullopt; // the starlight it traced last, in place of a press
    std::optional<FateCounts> mains = std::nullopt; // a starlight's main rays by fate
    bool acceptance = false; // the scene names the eyepiece's cone: the share within it is shown too
};

// The secondary rays of a step by fate, from its tally.
FateCounts SecondaryCounts(const StepTally& tally, const std::optional<PixelRect>& eyepiece);
// Its main rays by fate, the same way.
FateCounts MainCounts(const StepTally& tally, const std::optional<PixelRect>& eyepiece);

// The counts for the first `done` of `steps` as they are in effect, from their tallies alone.
StepCounts CountSteps(const History& steps, std::size_t done, const std::optional<PixelRect>& eyepiece);
