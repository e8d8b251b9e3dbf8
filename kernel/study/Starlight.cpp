// Tracing starlight: the entrance's rows cut into pieces that threads march with the batch march,
// each piece's rays laid out as the press's tracer lays them out, the pieces joined in order.
#include "kernel/study/Starlight.h"

#include "kernel/study/RowShare.h"
#include "kernel/study/StrayLightStudy.h"
#include "kernel/trace/BatchMarch.h"
#include "kernel/trace/RayFate.h"
#include "kernel/trace/ScatterShareCache.h"
#include "kernel/trace/ScatterFan.h"
#include "kernel/trace/ScatterFanTable.h"
#include "kernel/trace/TracePress.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Main rays a piece: a full set of lanes, and pieces enough for every core at the
// built-in entrance's 240 rows.
constexpr std::size_t kMainsPerPiece = 4;

// The main rays, and beside each the row it starts on.
struct Mains {
    std::vector<BatchRay> rays;
    std::vector<int> rows;
};

// The order a starlight's rays carry, within what a ray can hold.
std::uint16_t StarlightOf(const StarlightInput& input)
{
    return static_cast<std::uint16_t>(std::clamp(input.order, 0, 0xffff));
}

Mains MainRays(const Entrance& entrance, const StarlightInput& input)
{
    Mains mains;
    const int every = input.every > 0 ? input.every : 1;
    for (int row = entrance.top; row <= entrance.bottom; row += every)
        if (const auto ray = StudyMainRay(entrance, row, input.angleDeg)) {
            mains.rays.push_back({ray->x, ray->y, ray->dx, ray->dy, kMainVertexCap});
            mains.rows.push_back(row);
        }
    return mains;
}

// A row's other sub-rows' main rays (RowShare), in order, appended to `into`.
void AppendSubRows(const Entrance& entrance, int row, double angleDeg, std::vector<BatchRay>& into)
{
    for (int k = 1; k < kSubRows; ++k)
        if (const auto sub = StudyMainRay(entrance, row + SubRowOffset(k), angleDeg))
            into.push_back({sub->x, sub->y, sub->dx, sub->dy, kMainVertexCap});
}

// The row's scattered share as the study takes it: its own main ray's part, then its other
// sub-rows' parts in order (the study adds the same parts into its sweep's total).
template <class Open>
ScatterShare RowScatter(ScatterShare own, std::span<const BatchOutcome> subs, const EyepieceView& eyepiece,
                        const SceneReflectance& reflectance, ExactScatter& exact, Open&& open)
{
    ScatterShare row = SubRowPart(own);
    for (const BatchOutcome& o : subs) {
        const ScatterShare part =
            SubRowPart(MainScatter(o.march, FateOf(o.march, o.last, eyepiece.rect).kind, reflectance, exact, open));
        row.eyepiece += part.eyepiece;
        row.accepted += part.accepted;
    }
    return row;
}

// As TraceMain appends a marched ray: the vertices the march wrote.
TracedRay Traced(RayRole role, const MarchResult& march, const RayPath& path, RaySource source)
{
    const int count = march.Drawn() ? march.segments + 1 : march.segments;
    TracedRay ray{role, march, {}, source};
    ray.vertices.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        ray.vertices[static_cast<std::size_t>(i)] = {path.xs[i], path.ys[i]};
    return ray;
}

// One thread's tracer of pieces: its own scratch and its own exact share, so that pieces may be
// traced in any order on any thread and give the same rays.
class PieceTracer {
public:
    PieceTracer(ScenePlane plane, const MaterialBytes& bytes, const ScenePrimary& primary, const SceneReflectance& reflectance,
                const Entrance& entrance, const EyepieceView& eyepiece, const StarlightInput& input, ScatterShareCache& shares)
        : plane_(plane), bytes_(bytes), primary_(primary), reflectance_(reflectance), entrance_(entrance), angleDeg_(input.angleDeg),
          fansDrawn_(input.kind == RayKind::Scatter), order_(StarlightOf(input)), exact_(MarchOnBytes(bytes, primary), eyepiece, &shares)
    {
    }

    // The mains and, for each that a wall other than the eyepiece absorbs, its fan after it; each
    // main carries its row's scattered share.
    TracedRays Trace(std::span<const BatchRay> mains, std::span<const int> rows)
    {
        TracedRays rays;
        mainOut_.resize(mains.size());
        MarchBatch(bytes_, primary_, mains, mainOut_, mainPaths_.data());
        // The other sub-rows of the piece's rows, marched together; subStarts_[m] is where row m's begin.
        subs_.clear();
        subStarts_.clear();
        for (const int row : rows) {
            subStarts_.push_back(subs_.size());
            AppendSubRows(entrance_, row, angleDeg_, subs_);
        }
        subStarts_.push_back(subs_.size());
        subOut_.resize(subs_.size());
        MarchBatch(bytes_, primary_, subs_, subOut_, nullptr);
        std::size_t count = mains.size();
        for (const BatchOutcome& main : mainOut_)
            count += SendsFan(main) && fansDrawn_ ? ScatterFanTable::kRays : 0;
        rays.reserve(count);
        for (std::size_t m = 0; m < mains.size(); ++m) {
            const BatchOutcome& main = mainOut_[m];
            const std::size_t at = rays.size();
            TracedRay& traced = rays.emplace_back(Traced(RayRole::Main, main.march, mainPaths_[m], RaySource::StarlightMain));
            traced.starlight = order_;
            const bool onEyepiece = OnEyepiece(main);
            traced.accepted = onEyepiece && exact_.View().Accepts(main.march.dx, main.march.dy);
            if (SendsFan(main))
                AppendFan(main.march, traced, rays);
            TracedRay& again = rays[at];
            again.scattered = RowScatter(again.scattered,
                                         std::span(subOut_).subspan(subStarts_[m], subStarts_[m + 1] - subStarts_[m]),
                                         exact_.View(), reflectance_, exact_, [&](int px, int py) {
                                             return MaterialBytes::Compact(plane_[px][py]) == mcFree;
                                         });
        }
        return rays;
    }

private:
    bool OnEyepiece(const BatchOutcome& main) const
    {
        return FateOf(main.march, main.last, exact_.View().rect).kind == FateKind::Eyepiece;
    }
    // The eye takes the light on the eyepiece: a direct ray sends no fan, as in the study.
    bool SendsFan(const BatchOutcome& main) const { return main.march.end == RayEnd::Absorbed && !OnEyepiece(main); }

    // The fan's exact share on `main`, and with the scatter kind the fan's rays after it.
    void AppendFan(const MarchResult& m, TracedRay& main, TracedRays& rays)
    {
        if (!fansDrawn_) {
            main.scattered = exact_.OfFan(m.x, m.y, m.dx, m.dy, WallNormalAt(m), RhoAt(m));
            return;
        }
        fans_.clear();
        ForEachFanRay(m.x, m.y, m.dx, m.dy, [&](double x, double y, double fx, double fy) {
            fans_.push_back({x, y, fx, fy, kSecondaryVertexCap});
        });
        fanOut_.resize(fans_.size());
        MarchBatch(bytes_, primary_, fans_, fanOut_, fanPaths_.data());
        const WallNormal normal = WallNormalAt(m);
        const double rho = RhoAt(m);
        const auto weights = FanWeights(table_, rho, normal, m.dx, m.dy);
        main.scattered = exact_.OfFan(m.x, m.y, m.dx, m.dy, normal, rho);
        for (std::size_t i = 0; i < fans_.size(); ++i) {
            TracedRay& fan = rays.emplace_back(
                Traced(RayRole::Secondary, fanOut_[i].march, fanPaths_[i], RaySource::StarlightFan));
            fan.starlight = order_;
            if (i < weights.size())
                fan.weight = weights[i];
        }
    }

    WallNormal WallNormalAt(const MarchResult& m) const
    {
        return EstimateWallNormal(m.x, m.y, m.dx, m.dy, [&](int px, int py) {
            return MaterialBytes::Compact(plane_[px][py]) == mcFree;
        });
    }
    double RhoAt(const MarchResult& m) const { return reflectance_.At(static_cast<int>(m.x), static_cast<int>(m.y)); }

    ScenePlane plane_;
    const MaterialBytes& bytes_;
    const ScenePrimary& primary_;
    const SceneReflectance& reflectance_;
    const Entrance& entrance_;
    double angleDeg_;
    bool fansDrawn_;
    std::uint16_t order_;
    ExactScatter exact_;
    const ScatterFanTable table_;
    std::vector<BatchOutcome> mainOut_, fanOut_;
    std::vector<BatchRay> fans_, subs_;
    std::vector<BatchOutcome> subOut_;
    std::vector<std::size_t> subStarts_;
    std::array<RayPath, kMainsPerPiece> mainPaths_;
    std::array<RayPath, ScatterFanTable::kRays> fanPaths_;
};

} // namespace

TracedRays TraceStarlightOn(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance,
                            const Entrance& entrance, const EyepieceView& eyepiece, const StarlightInput& input, int threads)
{
    const Mains all = MainRays(entrance, input);
    const std::vector<BatchRay>& mains = all.rays;
    if (mains.empty())
        return {};
    const MaterialBytes bytes(plane);
    // Each start's share worked out once, whichever thread comes to it first.
    ScatterShareCache shares;
    const std::size_t pieces = (mains.size() + kMainsPerPiece - 1) / kMainsPerPiece;
    if (threads <= 0)
        threads = static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, static_cast<int>(std::min<std::size_t>(pieces, kMaxStudyThreads)));

    std::vector<TracedRays> traced(pieces);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> outOfMemory{false};
    // Memory that runs out in a helper would end the process from its thread: every thread
    // stops instead, and the caller hears of it as from a single thread.
    const auto work = [&] {
        try {
            // Each thread its own tracer: a whole fan's paths are too many for the stack.
            const auto tracer =
                std::make_unique<PieceTracer>(plane, bytes, primary, reflectance, entrance, eyepiece, input, shares);
            for (std::size_t i; !outOfMemory.load(std::memory_order_relaxed) && (i = next.fetch_add(1)) < pieces;) {
                const std::size_t first = i * kMainsPerPiece;
                const std::size_t count = std::min(kMainsPerPiece, mains.size() - first);
                traced[i] = tracer->Trace(std::span(mains).subspan(first, count), std::span(all.rows).subspan(first, count));
            }
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int t = 1; t < threads; ++t) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                // No thread to spare: the threads that did start share the pieces out.
                break;
            }
        }
        work();
    }
    if (outOfMemory)
        throw std::bad_alloc();

    std::size_t count = 0;
    for (const TracedRays& piece : traced)
        count += piece.size();
    TracedRays rays;
    rays.reserve(count);
    for (TracedRays& piece : traced) {
        std::move(piece.begin(), piece.end(), std::back_inserter(rays));
        TracedRays().swap(piece);
    }
    return rays;
}

TracedRays TraceStarlight(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance,
                          const Entrance& entrance, const EyepieceView& eyepiece, const StarlightInput& input)
{
    return TraceStarlightOn(plane, primary, reflectance, entrance, eyepiece, input, 0);
}

TracedRays TraceStarlightRayByRay(ScenePlane plane, const ScenePrimary& primary, const SceneReflectance& reflectance,
                                  const Entrance& entrance, const EyepieceView& eyepiece, const StarlightInput& input)
{
    TracedRays rays;
    ExactScatter exact(MarchOnPlane(plane, primary), eyepiece);
    const MaterialBytes bytes(plane);
    const auto open = [&](int px, int py) { return MaterialBytes::Compact(plane[px][py]) == mcFree; };
    std::vector<BatchRay> subs;
    std::vector<BatchOutcome> subOut;
    const int every = input.every > 0 ? input.every : 1;
    for (int row = entrance.top; row <= entrance.bottom; row += every) {
        const auto ray = StudyMainRay(entrance, row, input.angleDeg);
        if (!ray)
            continue;
        const std::size_t main = rays.size();
        TraceMain(plane, primary, reflectance, ray->x, ray->y, ray->dx, ray->dy, RaySource::StarlightMain, true, rays, &exact);
        TracedRay& traced = rays[main];
        subs.clear();
        AppendSubRows(entrance, row, input.angleDeg, subs);
        subOut.resize(subs.size());
        MarchBatch(bytes, primary, subs, subOut, nullptr);
        traced.scattered = RowScatter(traced.scattered, subOut, eyepiece, reflectance, exact, open);
        PixelPoint last{};
        if (traced.Drawn())
            last = {static_cast<std::int32_t>(traced.vertices.back().x), static_cast<std::int32_t>(traced.vertices.back().y)};
        // A direct ray's fan is dropped, as is every fan but the scatter kind's; the share stays.
        if (FateOf(traced.march, last, eyepiece.rect).kind == FateKind::Eyepiece || input.kind != RayKind::Scatter)
            rays.erase(rays.begin() + static_cast<std::ptrdiff_t>(main) + 1, rays.end());
    }
    for (TracedRay& ray : rays)
        ray.starlight = StarlightOf(input);
    return rays;
}
