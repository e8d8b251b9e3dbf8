// The arriving rays of what a session's layer shows, marked step by step as the history grows.
#pragma once

#include "document/arrivals/ArrivalsPicture.h"
#include "document/history/History.h"

#include <optional>

class SessionArrivals {
public:
    // The rays the layer shows after the first `done` of `steps` (FirstShownStep), traced again and
    // marked where they end in `eyepiece`: a new step is marked over the picture, anything else
    // (undo, erase, a scene change, another eyepiece) marks again from the first shown. Gives the
    // pixels that changed.
    QRect Follow(const History& steps, std::size_t done, const std::optional<PixelRect>& eyepiece);

    // Called on every change of the history without following it: a step at or after `done` may be
    // replaced later, so the picture forgets it holds one (the next Follow marks again).
    void Rewind(std::size_t done);

    const ArrivalsPicture& Picture() const { return picture_; }

private:
    ArrivalsPicture picture_;
    // The picture holds the rays of steps from_ .. done_ - 1.
    std::size_t from_ = 0, done_ = 0;
    std::optional<PixelRect> eyepiece_;
    bool stale_ = false;
};
