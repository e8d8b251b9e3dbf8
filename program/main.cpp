// Program entry: the application object, the one main window, the message loop.
#include "window/app/DisplayCheck.h"
#include "document/drawing/DrawingThreads.h"
#include "window/app/FontCheck.h"
#include "window/app/OutOfMemoryRefusal.h"
#include "window/app/Unit1.h"
#include "window/app/toolkit/TApplication.h"
#include "window/app/translations/Language.h"
#include "program/commandline/CommandLine.h"
#include "kernel/scene/ScenePlane.h"
#include "window/workbench/Workbench.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>
#include <new>
#include <optional>

int main(int argc, char** argv)
{
    const std::variant<int, Invocation> commandLine = RunCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&commandLine))
        return *exitCode;
    if (!DisplayAvailable(argc, argv))
        return 1;
    // The display connection's thread, which the application object starts, and the D-Bus thread,
    // which Qt's accessibility bridge waits for at the first text a control is given: each started
    // here, where a refusal can still be told, and the drawing threads after them.
    std::optional<ThreadStartWatch> watch(std::in_place);
    TApplication application(argc, argv);
    const QDBusConnection startsTheBusThread(QStringLiteral("photonwalk"));
    if (watch->Refused())
        RefuseToStartForLackOfThreads();
    watch.reset();
    if (KeepDrawingThreads() == 0)
        RefuseToStartForLackOfThreads();
    // --lang for this run, else the language menu's choice, before any window text is made.
    UseStartLanguage(std::get<Invocation>(commandLine).language);
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        if (!PlaneB)
            return RefuseToStartForLackOfMemory();
        Workbench& workbench = AttachWorkbench(*Form1);
        // `photonwalk FILE`, once the window shows: a refused file leaves the built-in scene after its message.
        if (std::get<Invocation>(commandLine).preview)
            workbench.SetPreview(true);
        if (std::get<Invocation>(commandLine).labels)
            workbench.SetLabels(true);
        if (const auto percent = std::get<Invocation>(commandLine).textSize)
            workbench.SetTextSize(*percent);
        // Once the window shows, so that the box stands over it.
        QTimer::singleShot(0, &workbench, [] { WarnIfNoJapaneseFont(); });
        // `photonwalk --new-telescope KEYS`: the designed telescope, as the dialog would build it.
        if (const auto& designed = std::get<Invocation>(commandLine).newScene)
            QTimer::singleShot(0, &workbench, [&workbench, designed, name = std::get<Invocation>(commandLine).newSceneName] {
                workbench.Scenes().MakeCurrent(*designed, name);
            });
        if (const QString file = std::get<Invocation>(commandLine).scene; !file.isEmpty())
            QTimer::singleShot(0, &workbench, [&workbench, file] { workbench.OpenSceneFile(file); });
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (const std::bad_alloc&) {
        // Memory that runs out right after the plane's failed is still a start-up refusal, not an abort.
        if (!PlaneB)
            return RefuseToStartForLackOfMemory();
        throw;
    }
    return 0;
}
