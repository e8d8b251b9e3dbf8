// The window's picture: its layers' pixels, and the session's rays traced again for a picture of vectors.
#include "window/export/WindowContent.h"

#include "window/app/Unit1.h"
#include "window/app/toolkit/TImage.h"
#include "document/drawing/PaintOrder.h"
#include "document/drawing/PanelFace.h"
#include "document/history/ShownSteps.h"
#include "window/session/Session.h"

PictureContent ContentOf(TForm1& form, const Session& session)
{
    PictureContent content;
    content.scene = form.Image2->Picture->Bitmap()->Image();
    if (form.Image1->Picture->Empty())
        content.beneath = PanelFace(form.Panel1->palette()); // the panel's face at 100 %, whatever the zoom
    else
        content.layer = form.Image1->Picture->Bitmap()->Image();
    // Step by step in the order the layer was painted in (a starlight's fans beneath its mains).
    content.rays = [&session](const std::function<void(const TracedRay&)>& use) {
        const History& steps = session.Steps();
        steps.ForEachRays(FirstShownStep(steps, session.Done()), session.Done(), [&](std::size_t, const TracedRays& rays) {
            ForEachInPaintOrder(rays, [&](const TracedRay& ray) {
                if (ray.Drawn())
                    use(ray);
            });
        });
    };
    return content;
}
