// Finding the intervals of direction that reach the eyepiece, and weighing them by the cosine law.
#include "kernel/trace/ExactScatter.h"

#include "kernel/trace/RayFate.h"
#include "kernel/trace/RayState.h"
#include "kernel/trace/ScatterShareCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

// Works out how much of the light scattered at a wall point reaches the eyepiece, by finding the
// intervals of direction that get there instead of counting samples. The constructor prepares
// points to aim at; OfFan looks in the cache and otherwise calls From, which marches even and
// aimed directions, bisects each change of fate it sees and weighs the intervals between. Marching
// goes through MarchAt to the function given at construction. The working lists are members
// overwritten by each call, so one object serves one call at a time.
constexpr double kHalfPi = std::numbers::pi / 2;

// Fates as the intervals tell them apart.
constexpr int kElsewhere = 0, kUnaccepted = 1, kAccepted = 2;

} // namespace

MarchMany MarchOnPlane(ScenePlane plane, const ScenePrimary& primary)
{
    return [plane, primary](std::span<const BatchRay> rays, std::span<BatchOutcome> out) {
        // The globals RayPos and RayPixel are put back after the whole list, so the caller finds
        // them as they were.
        const TRayPos pos = RayPos;
        const TRayPixel pixel = RayPixel;
        RayPath path;
        for (std::size_t i = 0; i < rays.size(); ++i) {
            const BatchRay& r = rays[i];
            out[i].march = MarchRay(plane, primary, r.x, r.y, r.dx, r.dy, r.vertexCap, path);
            out[i].last = out[i].march.Drawn() ? LastVertex(out[i].march, path) : PixelPoint{};
        }
        RayPos = pos;
        RayPixel = pixel;
    };
}

MarchMany MarchOnBytes(const MaterialBytes& plane, const ScenePrimary& primary)
{
    // The plane is held by reference and must outlive the returned function; the primary is
    // copied.
    return [&plane, primary](std::span<const BatchRay> rays, std::span<BatchOutcome> out) { MarchBatch(plane, primary, rays, out); };
}

ExactScatter::ExactScatter(MarchMany march, EyepieceView view, ScatterShareCache* cache)
    : march_(std::move(march)), view_(view), cache_(cache)
{
    if (!view_.rect)
        return;
    // Pixel centres of the rectangle, and its corners; a large one by its border, spread evenly.
    const PixelRect& r = *view_.rect;
    // Right and bottom belong to the rectangle, hence the + 1.
    const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    std::vector<std::pair<double, double>> points;
    if (static_cast<long long>(w) * h <= kMaxAimed) {
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                points.emplace_back(x + 0.5, y + 0.5);
    } else {
        // Walks top, right, bottom, left, meeting each corner twice. For w = 4 and h = 3, k runs
        // 0-3, 4-6, 7-10 and 11-13.
        const int perimeter = 2 * (w + h);
        const int stride = std::max(1, perimeter / kMaxAimed);
        for (int k = 0; k < perimeter; k += stride) {
            int x, y;
            if (k < w) { x = k; y = 0; }
            else if (k < w + h) { x = w - 1; y = k - w; }
            else if (k < 2 * w + h) { x = 2 * w + h - 1 - k; y = h - 1; }
            else { x = 0; y = perimeter - 1 - k; }
            points.emplace_back(x + 0.5, y + 0.5);
        }
    }
    // Set in by 0.001 so that they stay inside the rectangle while reaching further out than the
    // pixel centres.
    for (auto [x, y] : {std::pair<double, double>{0.001, 0.001}, {w - 0.001, 0.001}, {0.001, h - 0.001}, {w - 0.001, h - 0.001}})
        points.emplace_back(x, y);
    for (auto [x, y] : points) {
        // Stored flat as x, y pairs relative to the rectangle's top left; From adds left and top
        // again.
        aimed_.push_back(x);
        aimed_.push_back(y);
    }
}

// Angles are measured from the wall's normal, and fates[i] belongs to ts[i].
void ExactScatter::MarchAt(double x, double y, double length, double normalAngle, std::span<const double> ts, std::vector<int>& fates)
{
    rays_.clear();
    for (double t : ts)
        rays_.push_back({x, y, length * std::cos(normalAngle + t), length * std::sin(normalAngle + t), kSecondaryVertexCap});
    out_.resize(rays_.size());
    march_(rays_, out_);
    fates.resize(ts.size());
    for (std::size_t i = 0; i < out_.size(); ++i) {
        const BatchOutcome& o = out_[i];
        if (FateOf(o.march, o.last, view_.rect).kind != FateKind::Eyepiece)
            fates[i] = kElsewhere;
        else
            fates[i] = view_.Accepts(o.march.dx, o.march.dy) ? kAccepted : kUnaccepted;
    }
}

ScatterShare ExactScatter::OfFan(double qx, double qy, double dx, double dy, WallNormal normal, double rho)
{
    if (!view_.rect || !(rho > 0))
        return {};
    // The pixel of a position is its truncation toward zero, as for every step.
    const ScatterStart start{static_cast<std::int32_t>(qx - dx), static_cast<std::int32_t>(qy - dy), normal.x, normal.y, rho};
    if (cache_)
        if (const auto kept = cache_->Find(start))
            return *kept;
    // Starts from the centre of the pixel one step back from q, so every arrival with the same key
    // has the same share and a cached one is exact. With qx = 10.2 and dx = 0.6 the pixel is 9 and
    // the march starts at 9.5.
    const ScatterShare share = From(start.x + 0.5, start.y + 0.5, 1, normal, rho);
    if (cache_)
        cache_->Keep(start, share);
    return share;
}

ScatterShare ExactScatter::From(double x, double y, double length, WallNormal normal, double rho)
{
    ScatterShare share;
    if (!view_.rect || !(rho > 0) || !(length > 0))
        return share;
    const double normalAngle = std::atan2(normal.y, normal.x);
    // The even pass, then the aimed directions that the wall faces.
    ts_.clear();
    // The middles of equal slices, so no ray runs exactly along the wall: four slices would give
    // -67.5, -22.5, 22.5 and 67.5 degrees.
    for (int k = 0; k < kFinePass; ++k)
        ts_.push_back(-kHalfPi + (k + 0.5) * (std::numbers::pi / kFinePass));
    const PixelRect& r = *view_.rect;
    for (std::size_t i = 0; i < aimed_.size(); i += 2) {
        double t = std::atan2(r.top + aimed_[i + 1] - y, r.left + aimed_[i] - x) - normalAngle;
        // Brings the difference into -pi to pi before the test: 170 degrees against a normal at
        // -170 gives 340, which becomes -20 and is kept.
        t = std::remainder(t, 2 * std::numbers::pi);
        if (t > -kHalfPi && t < kHalfPi)
            ts_.push_back(t);
    }
    MarchAt(x, y, length, normalAngle, ts_, fates_);
    // Sorts indices rather than angles, because fates_ runs parallel to ts_.
    order_.resize(ts_.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return ts_[a] < ts_[b]; });

    // Every change of fate between neighbours, bisected all together, one march per edge a round.
    edges_.clear();
    // Only a change between neighbours makes an edge, which is why aimed directions join the even
    // ones: they can land in an opening narrower than a slice.
    for (std::size_t k = 0; k + 1 < order_.size(); ++k) {
        const std::size_t a = order_[k], b = order_[k + 1];
        if (fates_[a] != fates_[b])
            edges_.push_back({ts_[a], ts_[b], fates_[a], fates_[b]});
    }
    for (;;) {
        wanted_.clear();
        for (const Edge& e : edges_)
            if (e.hi - e.lo > kEdgeTolerance)
                wanted_.push_back(0.5 * (e.lo + e.hi));
        if (wanted_.empty())
            break;
        MarchAt(x, y, length, normalAngle, wanted_, wantedFates_);
        std::size_t j = 0;
        // Edges appended during this round have no midpoint in wanted_, so the loop stops at the
        // old count. The width test must match the one that filled wanted_, or j would pair
        // midpoints with the wrong edges.
        const std::size_t count = edges_.size();
        for (std::size_t k = 0; k < count; ++k) {
            Edge& e = edges_[k];
            if (!(e.hi - e.lo > kEdgeTolerance))
                continue;
            const double mid = wanted_[j];
            const int fate = wantedFates_[j++];
            if (fate == e.fateLo) {
                e.lo = mid;
            } else if (fate == e.fateHi) {
                e.hi = mid;
            } else {
                // A third fate between the two: two edges, each bisected on.
                const Edge upper{mid, e.hi, fate, e.fateHi};
                // e refers into edges_, so it is changed before push_back, which may move the
                // array.
                e.hi = mid;
                e.fateHi = fate;
                edges_.push_back(upper);
            }
        }
    }
    // Split edges were appended at the end, and the weighing needs them in order of angle.
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.lo < b.lo; });

    // The intervals: from -pi/2 to the first edge, edge to edge, the last edge to +pi/2.
    const auto weigh = [&](double t1, double t2, int fate) {
        // The integral of cos(t) / 2, which is 1 over the whole half circle, times rho; from 0 to
        // 30 degrees it gives rho * 0.25. Accepted light counts in both sums.
        const double w = rho * (std::sin(t2) - std::sin(t1)) / 2;
        if (fate != kElsewhere)
            share.eyepiece += w;
        if (fate == kAccepted)
            share.accepted += w;
    };
    double from = -kHalfPi;
    // With no edges, this one fate holds for the whole half circle.
    int fate = fates_[order_.front()];
    for (const Edge& e : edges_) {
        const double at = 0.5 * (e.lo + e.hi);
        weigh(from, at, fate);
        from = at;
        fate = e.fateHi;
    }
    weigh(from, kHalfPi, fate);
    return share;
}
