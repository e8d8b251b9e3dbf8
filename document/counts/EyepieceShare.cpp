// Adding up what a press's rays carry into the eyepiece.
#include "document/counts/EyepieceShare.h"

#include "document/counts/StepCounts.h"

EyepieceShare ShareOf(RayKind kind, const std::vector<TracedRay>& traced, const std::optional<PixelRect>& eyepiece)
{
    EyepieceShare share;
    for (const TracedRay& ray : traced) {
        const bool fan = ray.role == RayRole::Secondary && kind != RayKind::Parallel;
        if (!fan)
            share.light += 1;
        if (FateOf(ray, eyepiece).kind != FateKind::Eyepiece)
            continue;
        if (fan)
            share.scattered += ray.weight;
        else
            share.direct += 1;
    }
    return share;
}
