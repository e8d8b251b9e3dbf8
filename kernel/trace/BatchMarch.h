// Marching many rays side by side, as MarchRay marches each, without touching RayPos/RayPixel.
#pragma once

#include "kernel/trace/MaterialBytes.h"
#include "kernel/trace/RayFate.h"
#include "kernel/trace/RayMarch.h"

#include <span>

struct BatchRay {
    double x, y, dx, dy;
    int vertexCap; // as MarchRay's, below 99
};

struct BatchOutcome {
    MarchResult march; // equal to MarchRay's for the same ray, bit for bit
    PixelPoint last;   // the pixel of the last step: the last vertex of a drawn ray
};

// Which lanes march the rays: vector lanes if the processor has AVX2, else plain ones.
enum class BatchLanes { Best, Portable, Avx2 };

bool Avx2LanesAvailable();

// Marches rays[i] into out[i] (out.size() == rays.size()), the concave mirror reflecting by `primary`. If `paths` is not null it holds one
// RayPath per ray and receives the vertices exactly as MarchRay writes them. Reads nothing but
// `plane`, `primary`, the rays and Sin45, and writes nothing but `out` and `paths`, so calls may run on many
// threads at once. BatchLanes::Avx2 on a processor without AVX2 marches with plain lanes.
void MarchBatch(const MaterialBytes& plane, const ScenePrimary& primary, std::span<const BatchRay> rays,
                std::span<BatchOutcome> out, RayPath* paths = nullptr, BatchLanes lanes = BatchLanes::Best);
