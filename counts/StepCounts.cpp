// Counting a step's rays by fate.
#include "counts/StepCounts.h"

#include "session/ShownSteps.h"

// Tallies rays by fate in two scopes: secondary rays over the steps still shown, and the newest
// step alone, where the first main ray's fate is kept apart. CountSteps sends each ray through
// FateOf and adds the resulting kind here.
void FateCounts::Add(FateKind kind)
{
    switch (kind) {
    case FateKind::Eyepiece: ++eyepiece; break;
    case FateKind::Absorbed: ++absorbed; break;
    case FateKind::LeftPicture: ++left; break;
    case FateKind::Abandoned: ++abandoned; break;
    }
}

RayFate FateOf(const RecordedRay& ray, const std::optional<PixelRect>& eyepiece)
{
    // Stays (0, 0) for a ray that is undrawn or has no vertices; otherwise the casts drop the
    // fraction, so 412.9 becomes 412.
    PixelPoint last{};
    if (ray.Drawn() && !ray.vertices.empty())
        last = {static_cast<std::int32_t>(ray.vertices.back().x), static_cast<std::int32_t>(ray.vertices.back().y)};
    return FateOf(ray.march, last, eyepiece);
}

StepCounts CountSteps(const std::vector<Step>& steps, std::size_t done, const std::optional<PixelRect>& eyepiece)
{
    StepCounts counts;
    // What the layer shows: a scene step's re-trace takes the place of the presses it re-traced.
    for (std::size_t i = FirstShownStep(steps, done); i < done; ++i)
        for (const RecordedRay& ray : steps[i].rays)
            if (ray.role == RayRole::Secondary)
                counts.sinceErase.Add(FateOf(ray, eyepiece).kind);
    if (done == 0)
        return counts;
    // Points into the caller's vector, so the result must not outlive it or a reallocation.
    counts.step = &steps[done - 1];
    for (const RecordedRay& ray : counts.step->rays) {
        const RayFate fate = FateOf(ray, eyepiece);
        if (ray.role == RayRole::Main) {
            if (!counts.main)
                counts.main = fate;
        } else {
            // Left empty when the step has no secondary ray, which keeps "none" distinct from four
            // zero counts.
            if (!counts.secondary)
                counts.secondary.emplace();
            counts.secondary->Add(fate.kind);
        }
    }
    return counts;
}
