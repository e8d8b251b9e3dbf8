// Counting a step's rays by fate.
#include "counts/StepCounts.h"

#include "history/ShownSteps.h"

void FateCounts::Add(FateKind kind)
{
    switch (kind) {
    case FateKind::Eyepiece: ++eyepiece; break;
    case FateKind::Absorbed: ++absorbed; break;
    case FateKind::LeftPicture: ++left; break;
    case FateKind::Abandoned: ++abandoned; break;
    }
}

RayFate FateOf(const TracedRay& ray, const std::optional<PixelRect>& eyepiece)
{
    PixelPoint last{};
    if (ray.Drawn() && !ray.vertices.empty())
        last = {static_cast<std::int32_t>(ray.vertices.back().x), static_cast<std::int32_t>(ray.vertices.back().y)};
    return FateOf(ray.march, last, eyepiece);
}

FateCounts SecondaryCounts(const StepTally& tally, const std::optional<PixelRect>& eyepiece)
{
    FateCounts counts;
    counts.left = tally.secondaryLeft;
    counts.abandoned = tally.secondaryAbandoned;
    for (const StepTally::Pixel& end : tally.secondaryAbsorbed)
        ++(eyepiece && eyepiece->Contains(end.x, end.y) ? counts.eyepiece : counts.absorbed);
    return counts;
}

StepCounts CountSteps(const History& steps, std::size_t done, const std::optional<PixelRect>& eyepiece)
{
    StepCounts counts;
    const auto add = [](FateCounts& to, const FateCounts& more) {
        to.eyepiece += more.eyepiece;
        to.absorbed += more.absorbed;
        to.left += more.left;
        to.abandoned += more.abandoned;
    };
    // What the layer shows: a scene step's re-trace takes the place of the presses it re-traced.
    for (std::size_t i = FirstShownStep(steps, done); i < done; ++i)
        if (steps[i].tally)
            add(counts.sinceErase, SecondaryCounts(*steps[i].tally, eyepiece));
    if (done == 0)
        return counts;
    counts.step = &steps[done - 1];
    if (counts.step->kind == StepKind::Press)
        counts.press = counts.step->press;
    else if (counts.step->kind == StepKind::Scene && !counts.step->scene->presses.empty())
        counts.press = counts.step->scene->presses.back().press;
    if (const StepTally* tally = counts.step->tally.get()) {
        if (tally->main)
            counts.main = FateOf(tally->main->march, tally->main->last, eyepiece);
        if (tally->HasSecondary())
            counts.secondary = SecondaryCounts(*tally, eyepiece);
        if (tally->main && counts.press) {
            // As ShareOf adds up the rays, from what the tally kept of them.
            const bool beam = counts.press->kind == RayKind::Parallel;
            EyepieceShare share;
            share.light = 1;
            if (counts.main->kind == FateKind::Eyepiece)
                share.direct = 1;
            if (beam && counts.secondary) {
                share.light += counts.secondary->Total();
                share.direct += counts.secondary->eyepiece;
            } else {
                for (std::size_t i = 0; i < tally->secondaryAbsorbed.size(); ++i)
                    if (const StepTally::Pixel end = tally->secondaryAbsorbed[i]; eyepiece && eyepiece->Contains(end.x, end.y))
                        share.scattered += tally->secondaryAbsorbedWeight[i];
            }
            counts.share = share;
        }
    }
    return counts;
}
