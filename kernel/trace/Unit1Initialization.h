// Unit1's initialisation section: the globals that exist before the window and any tracer.
#pragma once

// The sine of 0.785398158845, a hair below pi/4 (0.707106777967..., not sqrt(2)/2): the
// diagonal mirror's normal. Set once by the unit's initialisation, before main() runs.
extern double Sin45;

// The entries the start-up and exit sequences call; only the first initialisation sets Sin45.
void Unit1Initialization();
void Unit1Finalization();
