// Which steps' rays the drawing layer shows: the rule the layer follows, for whatever counts what it shows.
#pragma once

#include "document/history/History.h"

// The first of the first `done` steps whose rays the layer shows: the one after the last erase, or
// the last scene step itself, whose re-trace drew the layer anew; 0 if there is neither.
inline std::size_t FirstShownStep(const History& steps, std::size_t done)
{
    const std::size_t whole = steps.WholeFrom(done);
    if (whole < done && !DrawsOnLayer(steps[whole].kind))
        return steps[whole].kind == StepKind::Erase ? whole + 1 : whole;
    return 0;
}
