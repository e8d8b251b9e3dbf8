// Grouping source pixels into touching runs and ranking them.
#include "document/sources/WallStretches.h"

#include "kernel/scene/ScenePlane.h"

#include <algorithm>
#include <unordered_map>

// Groups source pixels that touch by a side or a corner and returns the groups with the most
// light, strongest first. Each pixel not yet taken seeds a flood fill over an explicit stack, with
// a hash map from position to index finding the neighbours. Light, accepted light and the bounding
// box build up as pixels leave the stack.
std::vector<WallStretch> StrongestStretches(const WallSources& sources, std::size_t count)
{
    // Unique only for x inside the plane: (3, 2) gives 2 * 1000 + 3 = 2003.
    const auto key = [](int x, int y) { return y * kPlaneWidth + x; };
    std::unordered_map<int, std::size_t> at; // pixel -> its place in sources.pixels
    at.reserve(sources.pixels.size());
    for (std::size_t i = 0; i < sources.pixels.size(); ++i)
        at.emplace(key(sources.pixels[i].x, sources.pixels[i].y), i);

    // Seeded in the sources' order, so the stretches come by their first pixel.
    std::vector<WallStretch> found;
    std::vector<bool> taken(sources.pixels.size(), false);
    std::vector<std::size_t> stack;
    for (std::size_t seed = 0; seed < sources.pixels.size(); ++seed) {
        if (taken[seed])
            continue;
        WallStretch s;
        const WallSource& first = sources.pixels[seed];
        s.box = {first.x, first.y, first.x, first.y};
        double sx = 0, sy = 0;
        taken[seed] = true;
        stack.assign(1, seed);
        while (!stack.empty()) {
            const WallSource& p = sources.pixels[stack.back()];
            stack.pop_back();
            s.light += p.light;
            s.accepted += p.accepted;
            ++s.pixels;
            sx += p.light * p.x;
            sy += p.light * p.y;
            s.box = {std::min(s.box.left, p.x), std::min(s.box.top, p.y), std::max(s.box.right, p.x), std::max(s.box.bottom, p.y)};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // Without this test the key would wrap round: x -1 in row 5 gives 4999, which
                    // is x 999 in row 4, and would join opposite edges.
                    if (!InsidePlane(p.x + dx, p.y + dy))
                        continue;
                    // Marked when pushed, not when popped, so a pixel with several neighbours in
                    // the group is stacked and counted once. Offset (0, 0) finds the pixel itself,
                    // already taken.
                    if (const auto n = at.find(key(p.x + dx, p.y + dy)); n != at.end() && !taken[n->second]) {
                        taken[n->second] = true;
                        stack.push_back(n->second);
                    }
                }
        }
        s.share = sources.entered > 0 ? s.light / sources.entered : 0;
        s.acceptedShare = sources.entered > 0 ? s.accepted / sources.entered : 0;
        // The centre is weighted by light: 3 units at x 10 and 1 at x 14 give 44 / 4 = 11.
        s.centreX = sx / s.light;
        s.centreY = sy / s.light;
        found.push_back(s);
    }
    // The stable sort keeps stretches of equal light in the order of their first pixels.
    std::stable_sort(found.begin(), found.end(), [](const WallStretch& a, const WallStretch& b) { return a.light > b.light; });
    if (found.size() > count)
        found.resize(count);
    return found;
}
