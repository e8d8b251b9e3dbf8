// The layer's rays for a picture of vectors, as the window's and the command line's pictures both hand them over.
#include "document/drawing/ShownRays.h"

#include "document/drawing/PaintOrder.h"
#include "document/history/ShownSteps.h"

decltype(PictureContent::rays) ShownRays(const History& steps)
{
    return [&steps](const std::function<void(const TracedRay&)>& use) {
        steps.ForEachRays(FirstShownStep(steps, steps.Done()), steps.Done(), [&](std::size_t, const TracedRays& rays) {
            ForEachInPaintOrder(rays, [&](const TracedRay& ray) {
                if (ray.Drawn())
                    use(ray);
            });
        });
    };
}
