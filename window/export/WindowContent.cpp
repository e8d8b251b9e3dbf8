// The window's picture: its layers' pixels, and the session's rays traced again for a picture of vectors.
#include "window/export/WindowContent.h"

#include "window/app/Unit1.h"
#include "window/app/toolkit/TImage.h"
#include "kernel/scene/ScenePlane.h"
#include "document/drawing/PaintOrder.h"
#include "document/history/ShownSteps.h"
#include "window/session/Session.h"

namespace {

// The panel's own painting (face and bevel) without its controls, as it lies under the layers.
QImage PanelBeneath(TForm1& form)
{
    TPanel panel(nullptr);
    QPalette palette = form.Panel1->palette();
    palette.setResolveMask(~QPalette::ResolveMask{0}); // every colour as the panel has it, not the desktop's
    panel.setPalette(palette);
    panel.resize(1000, 745); // the panel's size at 100 %, whatever the zoom makes of the real one
    QImage beneath(kPlaneWidth, kPlaneHeight, QImage::Format_RGB32);
    panel.render(&beneath, QPoint(), QRegion(0, 0, kPlaneWidth, kPlaneHeight), QWidget::DrawWindowBackground);
    return beneath;
}

} // namespace

PictureContent ContentOf(TForm1& form, const Session& session)
{
    PictureContent content;
    content.scene = form.Image2->Picture->Bitmap()->Image();
    if (form.Image1->Picture->Empty())
        content.beneath = PanelBeneath(form);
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
