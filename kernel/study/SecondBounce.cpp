// Marching the second generation of scattered light, a few fans at a time.
#include "kernel/study/SecondBounce.h"

#include "kernel/trace/FanWeights.h"
#include "kernel/trace/RayFate.h"

namespace {

// Fans per march: as many rays as a piece's first generation, so the memory stays that of a piece.
constexpr std::size_t kFansPerMarch = 16;

} // namespace

// `weights` is read at each index of `out`, so it must be at least as long.
SecondBounceCounts SecondBounce::March(std::span<const BatchOutcome> out, std::span<const double> weights,
                                       std::vector<SourceEntry>* sources)
{
    SecondBounceCounts counts;
    rays_.clear();
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Negated so that a NaN weight is skipped too, not only zero and negative ones.
        if (!(weights[i] > 0))
            continue;
        const RayFate fate = FateOf(out[i].march, out[i].last, scene_.eyepiece);
        if (fate.kind != FateKind::Absorbed)
            continue;
        const MarchResult& m = out[i].march;
        const int px = static_cast<int>(m.x), py = static_cast<int>(m.y);
        fan_.ForEachRay(m.x, m.y, m.dx, m.dy, [&](double x, double y, double fx, double fy) {
            rays_.push_back({x, y, fx, fy, kSecondaryVertexCap});
        });
        const WallNormal normal = EstimateWallNormal(m.x, m.y, m.dx, m.dy, [&](int x, int y) {
            return scene_.plane.at(x, y) == mcFree;
        });
        // The light comes from this share alone; the gathered fan rays only feed the ray and
        // eyepiece counts.
        const ScatterShare share = exact_.OfFan(m.x, m.y, m.dx, m.dy, normal, scene_.reflectance.At(px, py));
        counts.eyepieceWeight += weights[i] * share.eyepiece;
        counts.acceptedWeight += weights[i] * share.accepted;
        // The pixel index runs row by row: x = 336, y = 95 gives 95 * 1000 + 336 = 95336.
        if (sources && weights[i] * share.eyepiece > 0)
            sources->push_back({py * kPlaneWidth + px, weights[i] * share.eyepiece, weights[i] * share.accepted});
        // Tested after a whole fan, so no fan is split between marches: 16 fans of 126 rays make
        // 2016.
        if (rays_.size() >= kFansPerMarch * ScatterFanTable::kRays)
            MarchGathered(counts);
    }
    // Marches the last fans, too few to have filled a batch; without this they would go uncounted.
    MarchGathered(counts);
    return counts;
}

void SecondBounce::MarchGathered(SecondBounceCounts& counts)
{
    counts.rays += static_cast<long long>(rays_.size());
    out_.resize(rays_.size());
    MarchBatch(scene_.plane, scene_.primary, rays_, out_);
    for (std::size_t i = 0; i < out_.size(); ++i)
        counts.eyepiece += FateOf(out_[i].march, out_[i].last, scene_.eyepiece).kind == FateKind::Eyepiece;
    // Empties the list but keeps its memory; rays left here would be marched and counted again
    // with the next batch.
    rays_.clear();
}
