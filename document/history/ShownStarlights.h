// Which starlights the drawing layer shows, and the order the next one takes among them.
#pragma once

#include "document/history/History.h"

#include <vector>

// The starlights whose rays the layer shows after the first `done` steps of `steps`, oldest
// first: those a scene step traced again, then the starlight steps after it (or after the last
// erase, or from the first step).
std::vector<StarlightInput> ShownStarlights(const History& steps, std::size_t done);

// `asked` as a starlight after the steps in effect traces it: of `kind`, and ordered after every
// starlight the layer shows, so that each takes its own colour and keeps it through undo, redo and
// a scene's re-trace.
StarlightInput NextStarlight(const History& steps, StarlightInput asked, RayKind kind);
