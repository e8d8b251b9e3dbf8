// Program entry: the application object, the one main window, the message loop.
#include "app/Unit1.h"
#include "app/toolkit/MessageBox.h"
#include "app/toolkit/TApplication.h"
#include "scene/ScenePlane.h"
#include "study/StudyCommand.h"

int main(int argc, char** argv)
{
    if (WantsStudy(argc, argv))
        return RunStudyCommand(argc, argv);
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        if (!PlaneB) {
            ShowMessage(QStringLiteral("メモリが足りないため、Photonwalk を起動できません。\n"
                                       "Not enough memory to start Photonwalk."));
            return 1;
        }
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
