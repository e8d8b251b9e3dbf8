// The one place that says which eyepiece rectangle and scene name the counts use.
#pragma once

#include "scene/SceneRegions.h"

#include <QString>
#include <optional>

// The eyepiece of the scene shown now; none for a scene that names none.
std::optional<PixelRect> CountedEyepiece();
// The scene's name as the report gives it.
QString CountedSceneName();
