// The one rule of how each kind of step draws on a layer, for a step done again (redo, undo's
// replay, a held layer drawn again) as the window first drew it.
#pragma once

#include "document/history/DrawingSurface.h"
#include "document/history/Step.h"

// An erase whitens the layer; a scene step makes it anew (blank, white again if an erase began
// what it re-traces, then its re-trace); a press or a starlight draws on it as it stands.
void DrawStep(const Step& step, DrawingSurface& surface);
// A scene step's part of that rule, with its re-trace given.
void DrawSceneStep(const SceneStep& scene, const TracedRays& retraced, DrawingSurface& surface);
