// Reducing a step's rays to what the counts need of them.
#include "document/history/Step.h"

// Reduces one step's rays to counts and end pixels in a single pass. Main and secondary rays go to
// separate totals, and each ray ends as absorbed (its pixel is kept), left the picture (counted)
// or, for any other end, abandoned (counted). Only the first main ray also keeps its march and
// last vertex. No rays give null, not a tally of zeros.
std::shared_ptr<const StepTally> TallyOf(const std::vector<TracedRay>& rays)
{
    if (rays.empty())
        return nullptr;
    auto tally = std::make_shared<StepTally>();
    for (const TracedRay& ray : rays) {
        // Stays (0, 0) for a ray that isn't drawn or has no vertices; otherwise the cast drops the
        // last vertex's fraction.
        PixelPoint last{};
        if (ray.Drawn() && !ray.vertices.empty())
            last = {static_cast<std::int32_t>(ray.vertices.back().x), static_cast<std::int32_t>(ray.vertices.back().y)};
        if (ray.role == RayRole::Main) {
            tally->scattered += ray.scattered.eyepiece;
            tally->acceptedScattered += ray.scattered.accepted;
            tally->mainsAccepted += ray.accepted;
            if (!tally->main)
                tally->main = StepTally::MainEnd{ray.march, last};
            if (ray.march.end == RayEnd::Absorbed)
                tally->mainAbsorbed.push_back({static_cast<std::int16_t>(last.x), static_cast<std::int16_t>(last.y)});
            else if (ray.march.end == RayEnd::LeftPicture)
                ++tally->mainLeft;
            else
                ++tally->mainAbandoned;
        } else if (ray.march.end == RayEnd::Absorbed) {
            // An absorbing wall pixel lies inside the picture.
            tally->secondaryAbsorbed.push_back({static_cast<std::int16_t>(last.x), static_cast<std::int16_t>(last.y)});
            // Pushed together with the pixel above, so that both vectors share one index.
            tally->secondaryAbsorbedWeight.push_back(static_cast<float>(ray.weight));
        } else if (ray.march.end == RayEnd::LeftPicture) {
            ++tally->secondaryLeft;
        } else {
            ++tally->secondaryAbandoned;
        }
    }
    tally->secondaryAbsorbed.shrink_to_fit();
    tally->secondaryAbsorbedWeight.shrink_to_fit();
    tally->mainAbsorbed.shrink_to_fit();
    return tally;
}
