// The sweep, cut into pieces (an angle and a few entrance rows) that threads take in turn; each
// piece's counts are whole numbers, and its weights are summed in the piece's own order and the
// pieces in theirs, so the result does not depend on which thread took which piece.
#include "kernel/study/StrayLightStudy.h"

#include "kernel/study/SecondBounce.h"
#include "kernel/trace/BatchMarch.h"
#include "kernel/trace/FanWeights.h"
#include "kernel/trace/RayFate.h"
#include "kernel/trace/ScatterFanTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <system_error>
#include <thread>

namespace {

// Rows per piece: small enough to share the sweep evenly, large enough to fill the lanes.
constexpr int kRowsPerPiece = 16;

struct Piece {
    std::size_t angle;
    int firstRow, lastRow;
};

struct PieceCounts {
    long long rays = 0, direct = 0, fanRays = 0, fanEyepiece = 0;
    double fanEyepieceWeight = 0;
    // With sources asked for: the wall pixel (y * width + x) and weight of each fan ray that
    // reached the eyepiece, in the fans' order.
    std::vector<std::pair<std::int32_t, double>> sources;
    SecondBounceCounts second;
};

class PieceMarcher {
public:
    PieceMarcher(const StudyScene& scene, bool weigh, bool sources, int bounces)
        : scene_(scene), weigh_(weigh || sources), sources_(sources), secondBounce_(scene), bounces_(bounces)
    {
    }

    PieceCounts March(const Piece& piece, double angleDeg)
    {
        PieceCounts counts;
        mains_.clear();
        for (int row = piece.firstRow; row <= piece.lastRow; ++row)
            if (const auto ray = StudyMainRay(scene_.entrance, row, angleDeg))
                mains_.push_back({ray->x, ray->y, ray->dx, ray->dy, kMainVertexCap});
        counts.rays = static_cast<long long>(mains_.size());
        mainOut_.resize(mains_.size());
        MarchBatch(scene_.plane, scene_.primary, mains_, mainOut_);

        fans_.clear();
        weights_.clear();
        fanSources_.clear();
        for (const BatchOutcome& main : mainOut_) {
            const RayFate fate = FateOf(main.march, main.last, scene_.eyepiece);
            if (fate.kind == FateKind::Eyepiece) {
                ++counts.direct;
            } else if (fate.kind == FateKind::Absorbed) {
                const MarchResult& m = main.march;
                fan_.ForEachRay(m.x, m.y, m.dx, m.dy, [&](double x, double y, double fx, double fy) {
                    fans_.push_back({x, y, fx, fy, kSecondaryVertexCap});
                });
                if (weigh_) {
                    const WallNormal normal = EstimateWallNormal(m.x, m.y, m.dx, m.dy, [&](int px, int py) {
                        return scene_.plane.at(px, py) == mcFree;
                    });
                    const double rho = scene_.reflectance.At(static_cast<int>(m.x), static_cast<int>(m.y));
                    const auto w = FanWeights(fan_, rho, normal, m.dx, m.dy);
                    weights_.insert(weights_.end(), w.begin(), w.end());
                }
                if (sources_)
                    fanSources_.insert(fanSources_.end(), ScatterFanTable::kRays,
                                       static_cast<int>(m.y) * kPlaneWidth + static_cast<int>(m.x));
            }
        }
        counts.fanRays = static_cast<long long>(fans_.size());
        fanOut_.resize(fans_.size());
        MarchBatch(scene_.plane, scene_.primary, fans_, fanOut_);
        for (std::size_t i = 0; i < fanOut_.size(); ++i)
            if (FateOf(fanOut_[i].march, fanOut_[i].last, scene_.eyepiece).kind == FateKind::Eyepiece) {
                ++counts.fanEyepiece;
                if (weigh_)
                    counts.fanEyepieceWeight += weights_[i];
                if (sources_ && weights_[i] > 0)
                    counts.sources.emplace_back(fanSources_[i], weights_[i]);
            }
        if (weigh_ && bounces_ >= 2) {
            counts.second = secondBounce_.March(fanOut_, weights_, sources_ ? &counts.sources : nullptr);
            counts.fanEyepieceWeight += counts.second.eyepieceWeight;
        }
        return counts;
    }

private:
    const StudyScene& scene_;
    const bool weigh_;
    const bool sources_;
    const ScatterFanTable fan_;
    std::vector<BatchRay> mains_, fans_;
    std::vector<double> weights_; // of fans_, one by one
    std::vector<std::int32_t> fanSources_; // of fans_, one by one: the wall pixel that scattered it, y * width + x
    std::vector<BatchOutcome> mainOut_, fanOut_;
    SecondBounce secondBounce_;
    const int bounces_;
};

} // namespace

std::optional<StudyRay> StudyMainRay(const Entrance& entrance, int row, double angleDeg)
{
    const double alpha = angleDeg * std::numbers::pi / 180;
    const double y = row - entrance.x * std::tan(alpha);
    // The pixel of a start is its position truncated toward zero, as for every step.
    if (!(y > -1 && y < kPlaneHeight))
        return std::nullopt;
    return StudyRay{0, y, std::cos(alpha), std::sin(alpha)};
}

std::vector<double> DefaultStudyAngles()
{
    std::vector<double> angles;
    for (int i = 0; i <= 60; ++i)
        angles.push_back(-15 + 0.5 * i);
    return angles;
}

std::vector<AngleCounts> RunStudy(const StudyScene& scene, std::span<const double> anglesDeg, const StudyOptions& options)
{
    std::vector<Piece> pieces;
    for (std::size_t a = 0; a < anglesDeg.size(); ++a)
        for (int row = scene.entrance.top; row <= scene.entrance.bottom; row += kRowsPerPiece)
            pieces.push_back({a, row, std::min(row + kRowsPerPiece - 1, scene.entrance.bottom)});

    std::vector<PieceCounts> counts(pieces.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> stopped{false};
    const auto work = [&] {
        PieceMarcher marcher(scene, options.weigh, options.sources != nullptr, options.bounces);
        for (;;) {
            if (options.cancel && options.cancel->load(std::memory_order_relaxed)) {
                stopped = true;
                return;
            }
            const std::size_t i = next.fetch_add(1);
            if (i >= pieces.size())
                return;
            counts[i] = marcher.March(pieces[i], anglesDeg[pieces[i].angle]);
            const std::size_t finished = done.fetch_add(1) + 1;
            if (options.progress)
                options.progress(static_cast<double>(finished) / static_cast<double>(pieces.size()));
        }
    };

    int threads = options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, std::min(kMaxStudyThreads, static_cast<int>(std::max<std::size_t>(pieces.size(), 1))));
    {
        std::vector<std::jthread> helpers;
        for (int t = 1; t < threads; ++t) {
            try {
                helpers.push_back(options.startThread ? options.startThread(work) : std::jthread(work));
            } catch (const std::system_error&) {
                // The system has no thread to spare (a limit, or memory): the pieces are shared
                // out by the threads that did start, so the result stays the same.
                break;
            }
        }
        work();
    }
    if (stopped) {
        if (options.sources)
            *options.sources = {};
        return {};
    }

    std::vector<AngleCounts> result;
    for (double angle : anglesDeg)
        result.push_back({angle, 0, 0, 0, 0, 0});
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        AngleCounts& row = result[pieces[i].angle];
        row.rays += counts[i].rays;
        row.directEyepiece += counts[i].direct;
        row.fanRays += counts[i].fanRays;
        row.fanEyepiece += counts[i].fanEyepiece;
        row.fanEyepieceWeight += counts[i].fanEyepieceWeight;
        row.secondRays += counts[i].second.rays;
        row.secondEyepiece += counts[i].second.eyepiece;
        row.secondEyepieceWeight += counts[i].second.eyepieceWeight;
    }
    if (options.sources) {
        // Piece by piece in the sweep's order, as the counts: the sums do not depend on the threads.
        WallSourceSum sum;
        for (const PieceCounts& piece : counts) {
            sum.Enter(static_cast<double>(piece.rays));
            for (const auto& [at, weight] : piece.sources)
                sum.Add(at % kPlaneWidth, at / kPlaneWidth, weight);
        }
        *options.sources = sum.Result();
    }
    return result;
}
