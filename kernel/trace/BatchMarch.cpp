// The batch march: lanes filled from the ray list, events handled one lane at a time by the same
// rules, in the same order and with the same arithmetic as MarchRay.
#include "kernel/trace/BatchMarch.h"

#include "kernel/trace/Unit1Initialization.h"
#include "kernel/trace/BatchLanes.h"
#include "kernel/trace/Reflect.h"

#include <algorithm>
#include <cassert>

bool Avx2LanesAvailable()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
#else
    return false;
#endif
}

namespace {

StepLanesFunction ChooseLanes(BatchLanes lanes)
{
#if defined(__x86_64__)
    if (lanes != BatchLanes::Portable && Avx2LanesAvailable())
        return StepLanesAvx2;
#endif
    (void)lanes;
    return StepLanesPortable;
}

// One ray in one lane: everything of MarchRay's state that is not in the LaneBlock.
struct LaneRay {
    std::size_t ray = 0;
    RayPath* path = nullptr;
    int n = 1; // vertices written
    int steps = 0;
    int vertexCap = 0;
};

class Batch {
public:
    Batch(const MaterialBytes& plane, const ScenePrimary& primary, std::span<const BatchRay> rays,
          std::span<BatchOutcome> out, RayPath* paths)
        : plane_(plane), primary_(primary), rays_(rays), out_(out), paths_(paths)
    {
        lanes_.idle = (1u << kBatchLanes) - 1;
        for (int l = 0; l < kBatchLanes; ++l)
            Park(l);
    }

    void Run(StepLanesFunction stepLanes)
    {
        for (int l = 0; l < kBatchLanes; ++l)
            Fill(l);
        while (lanes_.idle != (1u << kBatchLanes) - 1) {
            int budget = kStepCap;
            for (int l = 0; l < kBatchLanes; ++l)
                if (Busy(l))
                    budget = std::min(budget, kStepCap - state_[l].steps);
            unsigned events = 0;
            const int taken = stepLanes(lanes_, plane_, budget, events);
            for (int l = 0; l < kBatchLanes; ++l) {
                if (!Busy(l))
                    continue;
                state_[l].steps += taken;
                if (events & (1u << l))
                    HandleEvent(l);
                else if (state_[l].steps == kStepCap)
                    End(l, RayEnd::StepCapReached, lanes_.x[l], lanes_.y[l]);
            }
        }
    }

private:
    bool Busy(int l) const { return !(lanes_.idle & (1u << l)); }

    // An idle lane stands still at the origin.
    void Park(int l)
    {
        lanes_.idle |= 1u << l;
        lanes_.x[l] = lanes_.y[l] = lanes_.dx[l] = lanes_.dy[l] = 0;
    }

    void Vertex(int l, int place)
    {
        if (RayPath* path = state_[l].path) {
            path->xs[place] = lanes_.px[l];
            path->ys[place] = lanes_.py[l];
        }
    }

    // Puts the next ray in lane l, or parks it if none is left.
    void Fill(int l)
    {
        for (;;) {
            if (next_ == rays_.size()) {
                Park(l);
                return;
            }
            const std::size_t i = next_++;
            const BatchRay& ray = rays_[i];
            LaneRay& s = state_[l];
            s = {i, paths_ ? paths_ + i : nullptr, 1, 0, ray.vertexCap};
            if (s.path) {
                s.path->xs[0] = ray.x;
                s.path->ys[0] = ray.y;
            }
            lanes_.x[l] = ray.x;
            lanes_.y[l] = ray.y;
            lanes_.dx[l] = ray.dx;
            lanes_.dy[l] = ray.dy;
            lanes_.idle &= ~(1u << l);
            if (s.n <= s.vertexCap)
                return;
            // A cap below one vertex gives up on the first step.
            lanes_.px[l] = static_cast<std::int32_t>(ray.x + ray.dx);
            lanes_.py[l] = static_cast<std::int32_t>(ray.y + ray.dy);
            s.steps = 1;
            Finish(l, RayEnd::VertexCapPassed, ray.x + ray.dx, ray.y + ray.dy);
        }
    }

    void Finish(int l, RayEnd end, double x, double y)
    {
        const LaneRay& s = state_[l];
        out_[s.ray] = {{end, s.n, x, y, lanes_.dx[l], lanes_.dy[l], s.steps}, {lanes_.px[l], lanes_.py[l]}};
    }

    void End(int l, RayEnd end, double x, double y)
    {
        Finish(l, end, x, y);
        Fill(l);
    }

    // The rest of MarchRay's step for a lane whose step met something: the rules in its order.
    void HandleEvent(int l)
    {
        LaneRay& s = state_[l];
        const std::int32_t px = lanes_.px[l];
        const std::int32_t py = lanes_.py[l];
        double& x = lanes_.x[l];
        double& y = lanes_.y[l];
        double& dx = lanes_.dx[l];
        double& dy = lanes_.dy[l];
        switch (lanes_.code[l]) {
        case kOutsideCode:
            Vertex(l, s.n);
            End(l, RayEnd::LeftPicture, x, y);
            return;
        case mcAbsorber:
            Vertex(l, s.n);
            End(l, RayEnd::Absorbed, x, y);
            return;
        case mcConcaveMirror: ReflectPrimary(x, y, dx, dy, px, py, primary_); break;
        case mcDiagonalMirror:
            x = x - dx;
            y = y - dy;
            ReflectDiagonal(dx, dy, Sin45);
            break;
        case mcHorizontalMirror: dy = -dy; break;
        default: assert(false && "a lane reports an event only for a code the march acts on"); return;
        }
        Vertex(l, s.n++);
        if (s.steps == kStepCap) {
            End(l, RayEnd::StepCapReached, x, y);
        } else if (s.n > s.vertexCap) {
            // MarchRay gives up on the next step, before looking at its pixel.
            const double nx = x + dx;
            const double ny = y + dy;
            lanes_.px[l] = static_cast<std::int32_t>(nx);
            lanes_.py[l] = static_cast<std::int32_t>(ny);
            ++s.steps;
            End(l, RayEnd::VertexCapPassed, nx, ny);
        }
    }

    const MaterialBytes& plane_;
    const ScenePrimary primary_;
    std::span<const BatchRay> rays_;
    std::span<BatchOutcome> out_;
    RayPath* paths_;
    std::size_t next_ = 0;
    LaneBlock lanes_{};
    LaneRay state_[kBatchLanes];
};

} // namespace

void MarchBatch(const MaterialBytes& plane, const ScenePrimary& primary, std::span<const BatchRay> rays,
                std::span<BatchOutcome> out, RayPath* paths, BatchLanes lanes)
{
    assert(out.size() == rays.size());
    Batch(plane, primary, rays, out, paths).Run(ChooseLanes(lanes));
}
