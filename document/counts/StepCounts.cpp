// Counting a step's rays by fate.
#include "document/counts/StepCounts.h"

#include "document/history/ShownSteps.h"

void FateCounts::Add(FateKind kind)
{
    switch (kind) {
    case FateKind::Eyepiece: ++eyepiece; break;
    case FateKind::Absorbed: ++absorbed; break;
    case FateKind::LeftPicture: ++left; break;
    case FateKind::Abandoned: ++abandoned; break;
    }
}

// The last vertex is cut to whole pixels toward zero, so 600.9 counts as 600. A ray that is not
// drawn, or has no vertices, passes (0,0) as its end.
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
    // The tally keeps where absorbed rays ended, not whether that was the eyepiece, so the
    // rectangle passed in decides: an end inside it counts as eyepiece, any other as absorbed.
    // Without an eyepiece all of them are absorbed.
    for (const StepTally::Pixel& end : tally.secondaryAbsorbed)
        ++(eyepiece && eyepiece->Contains(end.x, end.y) ? counts.eyepiece : counts.absorbed);
    return counts;
}

FateCounts MainCounts(const StepTally& tally, const std::optional<PixelRect>& eyepiece)
{
    FateCounts counts;
    counts.left = tally.mainLeft;
    counts.abandoned = tally.mainAbandoned;
    for (const StepTally::Pixel& end : tally.mainAbsorbed)
        ++(eyepiece && eyepiece->Contains(end.x, end.y) ? counts.eyepiece : counts.absorbed);
    return counts;
}

namespace {

// The share of a starlight's light: each main ray one unit, plus the exact share its fan scattered in.
EyepieceShare StarlightShare(const StepTally& tally, const FateCounts& mains)
{
    // With 100 main rays, 3 of them in the eyepiece and 0.5 scattered in, Direct() gives 0.03 and
    // Scattered() 0.005.
    EyepieceShare share;
    share.light = mains.Total();
    share.direct = mains.eyepiece;
    share.scattered = tally.scattered;
    share.accepted = tally.mainsAccepted + tally.acceptedScattered;
    return share;
}

} // namespace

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
    // Must come before `done - 1`, which would wrap around for an unsigned zero.
    if (done == 0)
        return counts;
    // Points into `steps`, so the result is usable only while that history keeps the step in
    // place.
    counts.step = &steps[done - 1];
    if (counts.step->kind == StepKind::Press)
        counts.press = counts.step->press;
    else if (counts.step->kind == StepKind::Starlight)
        counts.starlight = counts.step->starlight;
    else if (counts.step->kind == StepKind::Scene && !counts.step->scene->presses.empty()) {
        // Of several presses traced again, the last one names what the counts describe; exactly
        // one of `starlight` and `press` is filled.
        if (const ReplayedPress& last = counts.step->scene->presses.back(); last.starlight)
            counts.starlight = last.starlight;
        else
            counts.press = last.press;
    }
    // May be null for a step without a tally; then only the step, its input and the total are
    // filled in.
    const StepTally* tally = counts.step->tally.get();
    if (counts.starlight) {
        // A scene step's tally holds its whole re-trace: it gives a starlight's counts only when
        // it re-traced nothing but starlight (a baffle tried on it, say), pooled over them all.
        bool onlyStarlight = true;
        // A scene step that traced a press and then a starlight fails this test: the starlight is
        // still named, but its mains, secondary and share stay empty, since the pooled tally would
        // mix the press's rays in.
        if (counts.step->kind == StepKind::Scene)
            for (const ReplayedPress& replayed : counts.step->scene->presses)
                onlyStarlight = onlyStarlight && replayed.starlight;
        if (tally && onlyStarlight) {
            counts.mains = MainCounts(*tally, eyepiece);
            if (tally->HasSecondary())
                counts.secondary = SecondaryCounts(*tally, eyepiece);
            // With no main rays there is no light to take a share of, so the share stays empty
            // rather than zero.
            if (counts.mains->Total() > 0)
                counts.share = StarlightShare(*tally, *counts.mains);
        }
        return counts;
    }
    if (tally) {
        if (tally->main)
            counts.main = FateOf(tally->main->march, tally->main->last, eyepiece);
        if (tally->HasSecondary())
            counts.secondary = SecondaryCounts(*tally, eyepiece);
        // `counts.main` was filled just above from the same `tally->main`, so it can be
        // dereferenced here.
        if (tally->main && counts.press) {
            // As ShareOf adds up the rays, from what the tally kept of them.
            const bool beam = counts.press->kind == RayKind::Parallel;
            EyepieceShare share;
            share.light = 1;
            if (counts.main->kind == FateKind::Eyepiece)
                share.direct = 1;
            share.accepted = tally->mainsAccepted + tally->acceptedScattered;
            // Each beam ray adds one unit of light of its own. A main ray that hit a wall with 20
            // beam rays, 5 of them in the eyepiece, gives light 21 and direct 5, about 24 %. Those
            // 5 also count as accepted in full, as in ShareOf.
            if (beam && counts.secondary) {
                share.light += counts.secondary->Total();
                share.direct += counts.secondary->eyepiece;
                share.accepted += counts.secondary->eyepiece;
            } else {
                // A fan leaves `light` at 1: its rays only sample what the main ray scattered, and
                // counting them would dilute the share.
                share.scattered = tally->scattered;
            }
            counts.share = share;
        }
    }
    return counts;
}
