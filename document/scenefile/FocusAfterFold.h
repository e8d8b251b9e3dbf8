// Where a scene's light along its primary's axis comes to focus in the picture: beyond the
// diagonal that turns it up into the drawtube, not where it would meet without the diagonal.
#pragma once

#include "document/scenefile/Scene.h"

#include <optional>

struct FoldedFocus {
    double x, y; // in pixels, as the picture's pixel (x, y) is: its top-left corner
};

// The first diagonal-mirror pixel in the axis row, going from the primary's face towards its
// paraxial focus, turns the light up (as every diagonal pixel does, whatever its slope): the rest
// of the focal length then runs up its column. None when no diagonal lies in between.
std::optional<FoldedFocus> FocusAfterFold(const Scene& scene);
