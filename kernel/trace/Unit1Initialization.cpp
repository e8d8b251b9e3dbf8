#include "kernel/trace/Unit1Initialization.h"

#include <cmath>

double Sin45 = 0;

namespace {

int InitializationCounter = 0;

// Runs the entries around main(), as the start-up and exit sequences do. Anything that reads
// Sin45 links this file, so the value is there whoever uses the tracers.
struct UnitSection {
    UnitSection() { Unit1Initialization(); }
    ~UnitSection() { Unit1Finalization(); }
} unitSection;

} // namespace

void Unit1Initialization()
{
    if (InitializationCounter-- == 0)
        Sin45 = std::sin(0.785398158845);
}

void Unit1Finalization() { ++InitializationCounter; }
