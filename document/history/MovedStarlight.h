// Moving the last starlight to another angle: a step that traces the drawing since the last erase
// again with that starlight's input changed, and nothing changed beneath it.
#pragma once

#include "document/history/History.h"

#include <memory>
#include <optional>

// The input of the last starlight among the steps in effect since the last erase (one a scene step
// traced again counts); none when there is none.
std::optional<StarlightInput> LastStarlight(const History& steps);

// Whether `step` is a scene step whose re-trace holds a starlight.
bool RetracesStarlight(const Step& step);

// A scene step after the steps in effect whose change does nothing and whose re-trace has the last
// starlight's input replaced by `input`; null when there is no starlight to move.
std::shared_ptr<const SceneStep> StarlightMovedStep(const History& steps, const StarlightInput& input);
