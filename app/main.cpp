// Program entry: the application object, the one main window, the message loop.
#include "app/DisplayCheck.h"
#include "app/Unit1.h"
#include "app/toolkit/MessageBox.h"
#include "app/toolkit/TApplication.h"
#include "scene/ScenePlane.h"

int main(int argc, char** argv)
{
    if (!DisplayAvailable(argc, argv))
        return 1;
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
