// The starlights the layer shows named by their angles, each in its colour, as rich text.
#pragma once

#include "kernel/study/Starlight.h"

#include <QString>
#include <vector>

// One starlight's angle as the status line and the legend write it (degrees).
QString StarlightAngleText(const StarlightInput& starlight);
// "星の光 0° 2°" with each angle in its starlight's colour; empty with no starlight.
QString StarlightNamesText(const std::vector<StarlightInput>& shown);
