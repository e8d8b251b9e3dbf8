// A laid-out telescope painted in the program's materials, with the metadata that goes with it.
#pragma once

#include "document/designer/TelescopeLayout.h"
#include "document/scenefile/Scene.h"

// The picture (walls, the primary's face and body, the diagonal with its black back, the drawtube
// and its cover, baffles, dew shield) and the metadata: title, primary, eyepiece, entrance.
Scene DrawTelescope(const TelescopeLayout& layout, const QString& title);
