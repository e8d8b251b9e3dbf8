// Program entry: the application object, the one main window, the message loop.
#include "app/Unit1.h"
#include "app/toolkit/MessageBox.h"
#include "app/toolkit/TApplication.h"
#include "commandline/CommandLine.h"
#include "scene/ScenePlane.h"
#include "workbench/Workbench.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> exitCode = RunCommandLine(argc, argv))
        return *exitCode;
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        if (!PlaneB) {
            ShowMessage(QStringLiteral("メモリが足りないため、Photonwalk を起動できません。\n"
                                       "Not enough memory to start Photonwalk."));
            return 1;
        }
        AttachWorkbench(*Form1);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
