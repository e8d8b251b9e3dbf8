// --render on the document and the kernel alone: the actions drawn on a picture of the layer, as
// the window's layer gets them, and saved with the document's scene over it.
#include "program/commandline/RenderMode.h"

#include "document/arrivals/SessionArrivals.h"
#include "document/density/DensityPicture.h"
#include "document/density/SessionDensity.h"
#include "document/drawing/DrawingThreads.h"
#include "document/drawing/LayerPicture.h"
#include "document/drawing/PanelFace.h"
#include "document/drawing/SavePicture.h"
#include "document/drawing/ShownRays.h"
#include "document/drawing/WindowFont.h"
#include "document/labels/PartLabels.h"
#include "document/language/Language.h"
#include "document/model/Document.h"
#include "program/commandline/ReportMode.h"

#include <QGuiApplication>

namespace {

// The picture the window would save: the document's scene, the layer or the panel's face beneath
// it, and the views asked for.
PictureContent ContentOf(const Document& document, const LayerPicture& layer, const Invocation& invocation)
{
    PictureContent content;
    content.scene = document.SceneInUse().picture;
    content.layer = layer.Pixels();
    if (!content.layer)
        content.beneath = PanelFace(PanelPalette());
    content.rays = ShownRays(document.Steps());
    const History& steps = document.Steps();
    if (invocation.density) {
        SessionDensity density;
        density.Follow(steps, steps.Done());
        content.density = DensityPicture(density.Map(), WindowFont());
    }
    if (invocation.arrivals) {
        SessionArrivals arrivals;
        arrivals.Follow(steps, steps.Done(), document.Eyepiece());
        content.arrivals = arrivals.Picture().Image();
    }
    if (invocation.labels)
        content.labels = PlaceLabels(document.SceneInUse(), LabelFont(WindowFont()), PartNamesInUse());
    return content;
}

} // namespace

int RunRenderMode(const Invocation& invocation, int& argc, char** argv, std::unique_ptr<QCoreApplication> speaker)
{
    // Without a picture, nothing is painted: no fonts or painting are needed.
    if (invocation.output.isEmpty())
        return RunReportMode(invocation);
    // The painting application takes over the texts' language.
    speaker.reset();
    // Fonts and painting need a platform, but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (KeepDrawingThreads() == 0)
        RefuseToStartForLackOfThreads();
    if (!invocation.language.isEmpty())
        UseLanguage(invocation.language);
    LayerPicture layer;
    return RunOnNewDocument(invocation, [&](Document& document) -> SavePictureNow {
        document.Commands().DrawOn(&layer, nullptr);
        return [&layer, &invocation, shown = &document] { return SavePicture(ContentOf(*shown, layer, invocation), invocation.output); };
    });
}
