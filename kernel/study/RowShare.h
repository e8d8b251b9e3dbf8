// The light an entrance row scatters into the eyepiece, sampled by several main rays across the row.
#pragma once

#include "kernel/scene/SceneReflectance.h"
#include "kernel/scene/SceneRegions.h"
#include "kernel/trace/ExactScatter.h"
#include "kernel/trace/FanWeights.h"
#include "kernel/trace/RayFate.h"
#include "kernel/trace/RayMarch.h"

#include <optional>

// One main ray a row lands on one wall pixel or misses it: a baffle's tip, a pixel wide, would
// scatter at one angle and not at the next. The scattered share is therefore an average over
// kSubRows main rays across the row, at row + k / kSubRows (k = 0 .. kSubRows - 1), each carrying
// 1 / kSubRows of the row's light; the first is the row's own main ray, the one counted and drawn.
// A power of two, so each sub-row's part is its share scaled exactly.
constexpr int kSubRows = 8;

constexpr double SubRowOffset(int k) { return static_cast<double>(k) / kSubRows; }

// The light a main ray's wall scatters into the eyepiece, as a share of the main ray's, when a wall
// other than the eyepiece absorbed it (its march, last vertex and fate as FateOf gives them); nothing
// otherwise. `open(x, y)` says whether a pixel lets rays pass.
template <class Open>
ScatterShare MainScatter(const MarchResult& march, FateKind fate, const SceneReflectance& reflectance, ExactScatter& exact,
                         Open&& open)
{
    if (fate != FateKind::Absorbed)
        return {};
    const WallNormal normal = EstimateWallNormal(march.x, march.y, march.dx, march.dy, open);
    return exact.OfFan(march.x, march.y, march.dx, march.dy, normal,
                       reflectance.At(static_cast<int>(march.x), static_cast<int>(march.y)));
}

// A sub-row's part of its share.
inline ScatterShare SubRowPart(ScatterShare share)
{
    return {share.eyepiece / kSubRows, share.accepted / kSubRows};
}
