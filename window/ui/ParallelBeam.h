// The beam of the parallel kind: ten blue rays beside the main ray.
#pragma once

// Offsets -50, -40, ... 40 pixels across the unit direction (dx, dy); positive to the left of
// the direction of travel on screen. Rays whose start lies outside the picture are skipped.
void ParallelBeam(double startX, double startY, double dx, double dy);
