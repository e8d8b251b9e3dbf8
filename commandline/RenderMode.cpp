#include "commandline/RenderMode.h"

#include "app/Unit1.h"
#include "app/toolkit/MessageBox.h"
#include "app/toolkit/TApplication.h"
#include "commandline/Replay.h"
#include "export/PictureContent.h"
#include "export/SavePicture.h"
#include "scene/ScenePlane.h"
#include "sceneswitch/CurrentScene.h"
#include "session/Session.h"

#include <cstdio>

namespace {

void PrintLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "photonwalk: %s\n", line.toUtf8().constData());
}

} // namespace

int RunRenderMode(const Invocation& invocation, int& argc, char** argv)
{
    // No display is needed: the same window is made, but on no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    // What the window would show in a box is said on standard error instead.
    SetBoxAnswerer([](BoxKind, const QString&, const QString& text) { PrintLine(text); });
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        if (!PlaneB) {
            PrintLine(QStringLiteral("メモリが足りないため、描けません。 Not enough memory to draw."));
            return 1;
        }
        Session session(*Form1);
        CurrentScene scene(*Form1, session);
        // A refusal goes to standard error through the box.
        if (!invocation.scene.isEmpty() && !scene.Open(invocation.scene))
            return 1;
        ReplayActions(*Form1, invocation.actions);
        if (const auto error = SavePicture(ContentOf(*Form1, session), invocation.output)) {
            PrintLine(*error);
            return 1;
        }
    } catch (const Exception& e) {
        PrintLine(e.Message);
        return 1;
    }
    return 0;
}
