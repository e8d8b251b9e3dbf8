// Program entry: the application object, the one main window, the message loop.
#include "app/DisplayCheck.h"
#include "app/OutOfMemoryRefusal.h"
#include "app/Unit1.h"
#include "app/toolkit/TApplication.h"
#include "app/translations/Language.h"
#include "commandline/CommandLine.h"
#include "scene/ScenePlane.h"
#include "workbench/Workbench.h"

#include <QCoreApplication>
#include <QTimer>
#include <new>

int main(int argc, char** argv)
{
    const std::variant<int, Invocation> commandLine = RunCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&commandLine))
        return *exitCode;
    if (!DisplayAvailable(argc, argv))
        return 1;
    TApplication application(argc, argv);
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
        if (const QString file = std::get<Invocation>(commandLine).scene; !file.isEmpty())
            QTimer::singleShot(0, &workbench, [&workbench, file] { workbench.Scenes().Open(file); });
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
