// Summing light into wall pixels, and listing the pixels that received any.
#include "kernel/study/WallSources.h"

#include "kernel/scene/ScenePlane.h"

#include <algorithm>

// Sums light in two arrays as large as the picture and lists each pixel at its first addition, so
// that clearing and listing cost only as much as the pixels lit. Result turns that list into
// sorted wall pixels, and the totals run over them in that order.
double WallSources::Light() const
{
    double sum = 0;
    for (const WallSource& pixel : pixels)
        sum += pixel.light;
    return sum;
}

double WallSources::Accepted() const
{
    double sum = 0;
    for (const WallSource& pixel : pixels)
        sum += pixel.accepted;
    return sum;
}

void WallSourceSum::Add(int x, int y, double light, double accepted)
{
    // Light of 0 leaves a pixel as it was, so a pixel that holds 0 has never been added to.
    if (!(light > 0) || !InsidePlane(x, y))
        return;
    // Clear keeps both arrays, so a sum that is reused allocates them once.
    if (light_.empty()) {
        light_.assign(static_cast<std::size_t>(kPlaneWidth) * kPlaneHeight, 0.0);
        accepted_.assign(light_.size(), 0.0);
    }
    const std::int32_t at = y * kPlaneWidth + x;
    double& sum = light_[static_cast<std::size_t>(at)];
    // Must be tested before the addition; afterwards the pixel would never look new, and Result
    // and Clear would miss it.
    if (sum == 0)
        touched_.push_back(at);
    sum += light;
    accepted_[static_cast<std::size_t>(at)] += accepted;
}

void WallSourceSum::Clear()
{
    for (const std::int32_t at : touched_) {
        light_[static_cast<std::size_t>(at)] = 0;
        accepted_[static_cast<std::size_t>(at)] = 0;
    }
    touched_.clear();
    entered_ = 0;
}

WallSources WallSourceSum::Result() const
{
    std::vector<std::int32_t> order = touched_;
    std::sort(order.begin(), order.end());
    WallSources result;
    result.entered = entered_;
    // Undoes y * width + x: with a width of 100, 205 gives x 5 and y 2.
    for (const std::int32_t at : order)
        result.pixels.push_back({at % kPlaneWidth, at / kPlaneWidth, light_[static_cast<std::size_t>(at)], accepted_[static_cast<std::size_t>(at)]});
    return result;
}
