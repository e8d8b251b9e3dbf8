// Program entry: the application object, the one main window, the message loop.
#include "app/DisplayCheck.h"
#include "app/OutOfMemoryRefusal.h"
#include "app/Unit1.h"
#include "app/toolkit/TApplication.h"
#include "commandline/CommandLine.h"
#include "scene/ScenePlane.h"
#include "study/StudyCommand.h"
#include "workbench/Workbench.h"

#include <new>

int main(int argc, char** argv)
{
    if (WantsStudy(argc, argv))
        return RunStudyCommand(argc, argv);
    if (const std::optional<int> exitCode = RunCommandLine(argc, argv))
        return *exitCode;
    if (!DisplayAvailable(argc, argv))
        return 1;
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        if (!PlaneB)
            return RefuseToStartForLackOfMemory();
        AttachWorkbench(*Form1);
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
