// Running what the command line asks for: help, version, a rendering, a study, a scene saved, or nothing (the window).
#include "program/commandline/CommandLine.h"

#include "window/app/Version.h"
#include "window/app/translations/Language.h"
#include "document/language/ChosenLanguage.h"
#include "program/commandline/QtArguments.h"
#include "program/commandline/RenderMode.h"
#include "program/commandline/SceneOutput.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

namespace {

void Print(std::FILE* to, const QString& text) { std::fputs(text.toUtf8().constData(), to); }

// The value of --lang, looked for before the arguments are read so that what is said about them,
// and the help, are in that language; the parser refuses a bad value in its turn.
QString LanguageAsked(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--lang") && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(QLatin1String("--lang=")))
            return arguments[i].mid(7);
    }
    return {};
}

// Translations reach the texts only through an application object: the command line's own, for as
// long as English is asked for and no window or rendering has one of its own.
std::unique_ptr<QCoreApplication> SpeakerFor(const QString& language, char* program)
{
    if (language == QLatin1String("ja"))
        SetCurrentLanguage(ChosenLanguage::Japanese);
    if (language != QLatin1String("en"))
        return nullptr;
    static int argc = 1;
    static char* argv[] = {program, nullptr};
    auto speaker = std::make_unique<QCoreApplication>(argc, argv);
    UseLanguage(language);
    return speaker;
}

} // namespace

std::variant<int, Invocation> RunCommandLine(int& argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Qt's own options are the application object's, which reads them from argv itself.
    const QStringList own = WithoutQtArguments(arguments);
    std::unique_ptr<QCoreApplication> speaker = SpeakerFor(LanguageAsked(own), argv[0]);
    const auto parsed = ParseCommandLine(own);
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
    case Invocation::Render: return RunRenderMode(invocation, argc, argv, std::move(speaker));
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
