#include "program/commandline/RenderMode.h"

#include "window/app/DrawingThreads.h"
#include "window/app/Unit1.h"
#include "window/app/toolkit/MessageBox.h"
#include "window/app/toolkit/TApplication.h"
#include "window/app/translations/Language.h"
#include "program/commandline/DocumentReplay.h"
#include "program/commandline/ReportMode.h"
#include "program/commandline/SceneOutput.h"
#include "document/density/DensityPicture.h"
#include "document/density/SessionDensity.h"
#include "window/export/WindowContent.h"
#include "document/drawing/SavePicture.h"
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
        CurrentScene scene(*Form1, document);
        // A refusal goes to standard error through the box.
        if (invocation.newScene)
            scene.MakeCurrent(*invocation.newScene, invocation.newSceneName);
        else if (!invocation.scene.isEmpty() && !scene.Open(invocation.scene))
            return 1;
        if (!invocation.saveScene.isEmpty())
            if (const auto error = SaveSceneOutput(invocation.saveScene, document.SceneInUse())) {
                PrintLine(*error);
                return 1;
            }
        // As the document's commands, drawn on the window's layer; a refused start goes to the box.
        ReplayCommands(document, invocation.actions, [](const QString& text) { ShowMessage(text); });
        // The actions after it were not done: no picture or report of a session cut short.
        if (session.RanOutOfMemory()) {
            std::fputs(CannotGoOnForLackOfMemory(), stderr);
            return 1;
        }
        PictureContent content = ContentOf(*Form1, session);
        if (invocation.density) {
            SessionDensity density;
            density.Follow(session.Steps(), session.Done());
            content.density = DensityPicture(density.Map(), Form1->font());
        }
        if (!invocation.output.isEmpty())
            if (const auto error = SavePicture(content, invocation.output)) {
                PrintLine(*error);
                return 1;
            }
        if (!invocation.report.isEmpty())
            if (const auto error = WriteReport(document, invocation.report, invocation.design)) {
                PrintLine(*error);
                return 1;
            }
    } catch (const Exception& e) {
        PrintLine(e.Message);
        return 1;
    } catch (const std::bad_alloc&) {
        std::fputs(CannotGoOnForLackOfMemory(), stderr);
        return 1;
    }
    return 0;
}
