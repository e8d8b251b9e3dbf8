// The sweep, cut into pieces (an angle and a few entrance rows) that threads take in turn; each
// piece's counts are whole numbers, and its weights are summed in the piece's own order and the
// pieces in theirs, so the result does not depend on which thread took which piece.
#include "kernel/study/StrayLightStudy.h"

#include "kernel/study/RowShare.h"
#include "kernel/study/SecondBounce.h"
#include "kernel/trace/BatchMarch.h"
#include "kernel/trace/ExactScatter.h"
#include "kernel/trace/FanWeights.h"
#include "kernel/trace/RayFate.h"
#include "kernel/trace/ScatterFanTable.h"
#include "kernel/trace/ScatterShareCache.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <new>
#include <numbers>
#include <system_error>
#include <thread>

namespace {

// Rows per piece: small enough to share the sweep evenly, large enough to fill the lanes.
constexpr int kRowsPerPiece = 16;

EyepieceView ViewOf(const StudyScene& scene)
{
    EyepieceView view{scene.eyepiece, scene.acceptance};
    FindDrawtubeAxis(view, [&](int x, int y) { return scene.plane.at(x, y) == mcFree; });
    return view;
}

struct Piece {
    std::size_t angle;
    int firstRow, lastRow;
};

struct PieceCounts {
    long long rays = 0, direct = 0, fanRays = 0, fanEyepiece = 0;
    double fanEyepieceWeight = 0;
    long long directAccepted = 0;
    double acceptedWeight = 0;
    // With sources asked for: each scatter that reached the eyepiece, in the mains' order.
    std::vector<SourceEntry> sources;
    SecondBounceCounts second;
};

class PieceMarcher {
public:
    PieceMarcher(const StudyScene& scene, bool weigh, bool sources, int bounces, ScatterShareCache& cache)
        : scene_(scene), weigh_(weigh || sources), sources_(sources),
          exact_(MarchOnBytes(scene.plane, scene.primary), ViewOf(scene), &cache),
          secondBounce_(scene, exact_), bounces_(bounces)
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
        // The rows' other sub-rows, k = 1 .. kSubRows - 1 of each row that has a main ray, row by row;
        // they add to the scattered light alone.
        subs_.clear();
        subMain_.clear();
        if (weigh_)
            for (int row = piece.firstRow, main = 0; row <= piece.lastRow; ++row)
                if (StudyMainRay(scene_.entrance, row, angleDeg)) {
                    for (int k = 1; k < kSubRows; ++k)
                        if (const auto ray = StudyMainRay(scene_.entrance, row + SubRowOffset(k), angleDeg)) {
                            subs_.push_back({ray->x, ray->y, ray->dx, ray->dy, kMainVertexCap});
                            subMain_.push_back(main);
                        }
                    ++main;
                }
        subOut_.resize(subs_.size());
        MarchBatch(scene_.plane, scene_.primary, subs_, subOut_);
        const auto open = [&](int px, int py) { return scene_.plane.at(px, py) == mcFree; };
        // The scattered light of one sub-row's main ray, in the sweep's order.
        const auto scatter = [&](const BatchOutcome& main) {
            const MarchResult& m = main.march;
            const ScatterShare share =
                SubRowPart(MainScatter(m, FateOf(m, main.last, scene_.eyepiece).kind, scene_.reflectance, exact_, open));
            counts.fanEyepieceWeight += share.eyepiece;
            counts.acceptedWeight += share.accepted;
            if (sources_ && share.eyepiece > 0)
                counts.sources.push_back({static_cast<int>(m.y) * kPlaneWidth + static_cast<int>(m.x), share.eyepiece, share.accepted});
        };

        fans_.clear();
        weights_.clear();
        std::size_t sub = 0;
        for (std::size_t r = 0; r < mainOut_.size(); ++r) {
            const BatchOutcome& main = mainOut_[r];
            if (weigh_) {
                scatter(main);
                for (; sub < subOut_.size() && subMain_[sub] == static_cast<int>(r); ++sub)
                    scatter(subOut_[sub]);
            }
            const RayFate fate = FateOf(main.march, main.last, scene_.eyepiece);
            if (fate.kind == FateKind::Eyepiece) {
                ++counts.direct;
                counts.directAccepted += exact_.View().Accepts(main.march.dx, main.march.dy);
            } else if (fate.kind == FateKind::Absorbed) {
                const MarchResult& m = main.march;
                fan_.ForEachRay(m.x, m.y, m.dx, m.dy, [&](double x, double y, double fx, double fy) {
                    fans_.push_back({x, y, fx, fy, kSecondaryVertexCap});
                });
                if (weigh_ && bounces_ >= 2) {
                    const WallNormal normal = EstimateWallNormal(m.x, m.y, m.dx, m.dy, open);
                    const double rho = scene_.reflectance.At(static_cast<int>(m.x), static_cast<int>(m.y));
                    const auto w = FanWeights(fan_, rho, normal, m.dx, m.dy);
                    weights_.insert(weights_.end(), w.begin(), w.end());
                }
            }
        }
        counts.fanRays = static_cast<long long>(fans_.size());
        fanOut_.resize(fans_.size());
        MarchBatch(scene_.plane, scene_.primary, fans_, fanOut_);
        for (std::size_t i = 0; i < fanOut_.size(); ++i)
            if (FateOf(fanOut_[i].march, fanOut_[i].last, scene_.eyepiece).kind == FateKind::Eyepiece)
                ++counts.fanEyepiece;
        if (weigh_ && bounces_ >= 2) {
            counts.second = secondBounce_.March(fanOut_, weights_, sources_ ? &counts.sources : nullptr);
            counts.fanEyepieceWeight += counts.second.eyepieceWeight;
            counts.acceptedWeight += counts.second.acceptedWeight;
        }
        return counts;
    }

private:
    const StudyScene& scene_;
    const bool weigh_;
    const bool sources_;
    const ScatterFanTable fan_;
    std::vector<BatchRay> mains_, subs_, fans_;
    std::vector<int> subMain_; // of subs_, the piece's main ray (its row's) each belongs to
    std::vector<double> weights_; // of fans_, one by one (with two bounces)
    std::vector<BatchOutcome> mainOut_, subOut_, fanOut_;
    ExactScatter exact_;
    SecondBounce secondBounce_;
    const int bounces_;
};

} // namespace

std::optional<StudyRay> StudyMainRay(const Entrance& entrance, double row, double angleDeg)
{
    const double alpha = angleDeg * std::numbers::pi / 180;
    const double slope = std::tan(alpha);
    const double y = row - entrance.x * slope;
    // The pixel of a start is its position truncated toward zero, as for every step.
    if (y > -1 && y < kPlaneHeight)
        return StudyRay{0, y, std::cos(alpha), std::sin(alpha)};
    // Steeper light enters the picture through its top edge (travelling down) or its bottom edge
    // (up) before it reaches the left one: the ray starts there, on the same line, so that it still
    // crosses the entrance's column on its row. Starting on the left edge, it would start off the
    // picture and be lost.
    if (!(slope != 0 && std::isfinite(slope)))
        return std::nullopt;
    const double edge = slope > 0 ? 0.0 : static_cast<double>(kPlaneHeight);
    const double x = entrance.x - (row - edge) / slope;
    // A row off the picture has no such start.
    if (!(x >= 0 && x <= entrance.x))
        return std::nullopt;
    return StudyRay{x, edge, std::cos(alpha), std::sin(alpha)};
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

    int threads = options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, std::min(kMaxStudyThreads, static_cast<int>(std::max<std::size_t>(pieces.size(), 1))));

    std::vector<PieceCounts> counts(pieces.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> stopped{false};
    // The sources are summed piece by piece in the sweep's order, as each piece and all before it
    // are done, so the sums are those of one thread and only the pieces ahead of the first
    // unsummed one hold their contributions. A thread holding a piece too far ahead waits for the
    // summing to catch up; the first unsummed piece is always being marched by a thread that does
    // not wait, so the summing always moves on.
    const std::size_t ahead = static_cast<std::size_t>(threads) * kSourcesPiecesAheadPerThread;
    std::mutex summing;
    std::condition_variable summed;
    std::vector<char> finished(options.sources ? pieces.size() : 0, 0);
    std::size_t firstUnsummed = 0;
    bool givenUp = false; // a thread stopped with a piece unmarched: nothing more is summed
    SourcesMemory memory;
    std::size_t waitingPieces = 0, waitingEntries = 0;
    WallSourceSum sum;
    const auto sumInOrder = [&](std::size_t i) {
        std::lock_guard lock(summing);
        finished[i] = 1;
        ++waitingPieces;
        waitingEntries += counts[i].sources.size();
        memory.peakWaitingPieces = std::max(memory.peakWaitingPieces, waitingPieces);
        memory.peakWaitingEntries = std::max(memory.peakWaitingEntries, waitingEntries);
        for (; firstUnsummed < pieces.size() && finished[firstUnsummed]; ++firstUnsummed) {
            PieceCounts& piece = counts[firstUnsummed];
            sum.Enter(static_cast<double>(piece.rays));
            for (const SourceEntry& entry : piece.sources)
                sum.Add(entry.at % kPlaneWidth, entry.at / kPlaneWidth, entry.light, entry.accepted);
            --waitingPieces;
            waitingEntries -= piece.sources.size();
            std::vector<SourceEntry>().swap(piece.sources);
        }
        summed.notify_all();
    };
    const auto waitToBeNear = [&](std::size_t i) {
        std::unique_lock lock(summing);
        summed.wait(lock, [&] { return givenUp || i < firstUnsummed + ahead; });
        return !givenUp;
    };
    const auto giveUp = [&] {
        std::lock_guard lock(summing);
        givenUp = true;
        summed.notify_all();
    };
    std::atomic<bool> outOfMemory{false};
    ScatterShareCache shares;
    const auto march = [&] {
        PieceMarcher marcher(scene, options.weigh, options.sources != nullptr, options.bounces, shares);
        for (;;) {
            if (options.cancel && options.cancel->load(std::memory_order_relaxed)) {
                stopped = true;
                if (options.sources)
                    giveUp();
                return;
            }
            if (outOfMemory.load(std::memory_order_relaxed))
                return;
            const std::size_t i = next.fetch_add(1);
            if (i >= pieces.size())
                return;
            if (options.sources && !waitToBeNear(i)) {
                stopped = true;
                return;
            }
            counts[i] = marcher.March(pieces[i], anglesDeg[pieces[i].angle]);
            if (options.sources)
                sumInOrder(i);
            const std::size_t finishedPieces = done.fetch_add(1) + 1;
            if (options.progress)
                options.progress(static_cast<double>(finishedPieces) / static_cast<double>(pieces.size()));
        }
    };
    // Memory that runs out in a helper would end the process from its thread: every thread stops
    // instead, and the sweep's caller hears of it as from a single thread.
    const auto work = [&] {
        try {
            march();
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
            // A thread waiting for this one's piece to be summed would wait for ever.
            if (options.sources)
                giveUp();
        }
    };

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
    if (outOfMemory)
        throw std::bad_alloc();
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
        row.directAccepted += counts[i].directAccepted;
        row.acceptedWeight += counts[i].acceptedWeight;
    }
    if (options.sources) {
        *options.sources = sum.Result();
        memory.pixels = options.sources->pixels.size();
        if (options.sourcesMemory)
            *options.sourcesMemory = memory;
    }
    return result;
}
