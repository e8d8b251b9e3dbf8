// Running what the command line asks for: help, version, a rendering, a study, a scene saved, or nothing (the window).
#include "commandline/CommandLine.h"

#include "app/Version.h"
#include "commandline/QtArguments.h"
#include "commandline/RenderMode.h"
#include "commandline/SceneOutput.h"

#include <cstdio>

namespace {

void Print(std::FILE* to, const QString& text) { std::fputs(text.toUtf8().constData(), to); }

} // namespace

std::variant<int, Invocation> RunCommandLine(int& argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Qt's own options are the application object's, which reads them from argv itself.
    const auto parsed = ParseCommandLine(WithoutQtArguments(arguments));
    if (const QString* error = std::get_if<QString>(&parsed)) {
        Print(stderr, QStringLiteral("photonwalk: %1\n").arg(*error));
        return 2;
    }
    const Invocation& invocation = std::get<Invocation>(parsed);
    if (!invocation.saveScene.isEmpty())
        if (const auto refusal = RefusedSceneOutput(invocation)) {
            Print(stderr, QStringLiteral("photonwalk: %1\n").arg(*refusal));
            return 2;
        }
    switch (invocation.mode) {
    case Invocation::Help: Print(stdout, CommandLineHelp()); return 0;
    case Invocation::Version: Print(stdout, QStringLiteral("photonwalk %1\n").arg(QLatin1String(kPhotonwalkVersion))); return 0;
    case Invocation::Render: return RunRenderMode(invocation, argc, argv);
    case Invocation::Study: {
        StudyRequest request = invocation.study;
        request.scene = invocation.scene;
        request.newScene = invocation.newScene;
        request.saveScene = invocation.saveScene;
        return RunStudyCommand(request);
    }
    case Invocation::SaveScene: return RunSaveScene(invocation);
    case Invocation::Window: break;
    }
    return invocation;
}
