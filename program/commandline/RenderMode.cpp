#include "program/commandline/RenderMode.h"

#include "window/app/DrawingThreads.h"
#include "window/app/Unit1.h"
#include "window/app/toolkit/MessageBox.h"
#include "window/app/toolkit/TApplication.h"
#include "window/app/translations/Language.h"
#include "program/commandline/ReportMode.h"
#include "document/density/DensityPicture.h"
#include "document/density/SessionDensity.h"
#include "document/arrivals/SessionArrivals.h"
#include "window/export/WindowContent.h"
#include "document/drawing/SavePicture.h"
#include "document/labels/PartLabels.h"
#include "document/language/ChosenLanguage.h"
#include "document/model/Document.h"
#include "window/scene/ScenePicture.h"
#include "kernel/scene/ScenePlane.h"
#include "window/sceneswitch/CurrentScene.h"
#include "window/session/Session.h"
#include "window/ui/WindowChoices.h"

#include <QCoreApplication>

#include <cstdio>
#include <new>

int RunRenderMode(const Invocation& invocation, int& argc, char** argv, std::unique_ptr<QCoreApplication> speaker)
{
    // Without a picture, the document and the kernel alone make the report.
    if (invocation.output.isEmpty())
        return RunReportMode(invocation);
    // The window's application takes over the texts' language.
    speaker.reset();
    // No display is needed: the same window is made, but on no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    if (KeepDrawingThreads() == 0)
        RefuseToStartForLackOfThreads();
    if (!invocation.language.isEmpty())
        UseLanguage(invocation.language);
    // What the window would show in a box is said on standard error instead, a line a paragraph.
    SetBoxAnswerer([](BoxKind, const QString&, const QString& text) {
        for (const QString& paragraph : text.split(QStringLiteral("\n\n")))
            PrintLine(paragraph);
    });
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        if (!PlaneB) {
            std::fputs(CannotGoOnForLackOfMemory(), stderr);
            return 1;
        }
        Document document(BuiltInSceneShownIn(*Form1->Image2->Picture->Bitmap()));
        Session session(*Form1, document, Session::kDefaultSnapshotInterval, WhenMemoryRunsOut::Stop);
        const ChoicesShown choices(*Form1, document);
        // The window shows the document's scene as it changes.
        const CurrentScene scene(*Form1, document);
        return RunSession(document, invocation, [](const QString& text) { ShowMessage(text); }, [&]() -> std::optional<QString> {
            PictureContent content = ContentOf(*Form1, session);
            if (invocation.density) {
                SessionDensity density;
                density.Follow(session.Steps(), session.Done());
                content.density = DensityPicture(density.Map(), Form1->font());
            }
            if (invocation.arrivals) {
                SessionArrivals arrivals;
                arrivals.Follow(session.Steps(), session.Done(), document.Eyepiece());
                content.arrivals = arrivals.Picture().Image();
            }
            if (invocation.labels)
                content.labels = PlaceLabels(document.SceneInUse(), LabelFont(Form1->font()), PartNamesInUse());
            return SavePicture(content, invocation.output);
        });
    } catch (const Exception& e) {
        PrintLine(e.Message);
        return 1;
    } catch (const std::bad_alloc&) {
        std::fputs(CannotGoOnForLackOfMemory(), stderr);
        return 1;
    }
}
