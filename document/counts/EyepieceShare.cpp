// Adding up what a press's rays carry into the eyepiece.
#include "document/counts/EyepieceShare.h"

#include "document/counts/StepCounts.h"

EyepieceShare ShareOf(RayKind kind, const std::vector<TracedRay>& traced, const std::optional<PixelRect>& eyepiece)
{
    EyepieceShare share;
    for (const TracedRay& ray : traced) {
        const bool fan = ray.role == RayRole::Secondary && kind != RayKind::Parallel;
        if (fan)
            continue;
        share.light += 1;
        share.scattered += ray.scattered.eyepiece;
        share.accepted += ray.scattered.accepted;
        if (FateOf(ray, eyepiece).kind != FateKind::Eyepiece)
            continue;
        share.direct += 1;
        // Beam rays are traced without a view; they take light from every direction.
        share.accepted += ray.role == RayRole::Main ? ray.accepted : true;
    }
    return share;
}
