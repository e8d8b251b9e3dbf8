// Which steps' rays the drawing layer shows: the rule the layer follows, for whatever counts what it shows.
#pragma once

#include "document/history/History.h"

// The first of the first `done` steps whose rays the layer shows: the one after the last erase, or
// the last scene step itself, whose re-trace drew the layer anew; 0 if there is neither.
inline std::size_t FirstShownStep(const History& steps, std::size_t done)
{
    for (std::size_t i = done; i > 0; --i)
        if (!DrawsOnLayer(steps[i - 1].kind))
            return steps[i - 1].kind == StepKind::Erase ? i : i - 1;
    return 0;
}
