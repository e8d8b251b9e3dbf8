// Running what the command line asks for: help, version, a rendering, a study, a scene saved, or nothing (the window).
#include "program/commandline/CommandLine.h"

#include "document/drawing/DrawingThreads.h"
#include "document/model/Version.h"
#include "document/language/Language.h"
#include "document/language/ReadyText.h"
#include "program/commandline/QtArguments.h"
#include "program/commandline/RenderMode.h"
#include "program/commandline/SceneOutput.h"
#include "document/drawing/SavePicture.h"
#include "document/wholefile/NativeName.h"
#include "document/wholefile/OutputCheck.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>

namespace {

// A file name quoted is given back as its bytes (NativeName), as the user typed it.
void Print(std::FILE* to, const QString& text) { std::fputs(NativeName(text).constData(), to); }

// The value of --lang, looked for before the arguments are read so that what is said about them,
// and the help, are in that language; the parser refuses a bad value in its turn.
QString LanguageAsked(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // In any case, as the parser takes it: EN is English to whoever types it.
        if (arguments[i] == QLatin1String("--lang") && i + 1 < arguments.size())
            return arguments[i + 1].toLower();
        if (arguments[i].startsWith(QLatin1String("--lang=")))
            return arguments[i].mid(7).toLower();
    }
    return {};
}

// Translations reach the texts only through an application object: the command line's own, for as
// long as English is asked for and no window or rendering has one of its own.
std::unique_ptr<QCoreApplication> SpeakerFor(const QString& language, char* program)
{
    if (language != QLatin1String("en")) {
        UseLanguageBeforeApplication(language);
        return nullptr;
    }
    static int argc = 1;
    static char* argv[] = {program, nullptr};
    auto speaker = std::make_unique<QCoreApplication>(argc, argv);
    UseLanguage(language);
    return speaker;
}

// Every output checked before any is written, so that a refusal of one leaves the others unwritten
// too: what the outputs cannot be (exit code 2), then the picture's format (1, as its write says).
std::optional<std::pair<int, QString>> RefusedBeforeWriting(const Invocation& invocation)
{
    if (!invocation.saveScene.isEmpty())
        if (const auto refusal = RefusedSceneOutput(invocation))
            return std::pair{2, *refusal};
    const std::vector<NamedOutput> outputs = {
        {QStringLiteral("--render"), invocation.output},      {QStringLiteral("--report"), invocation.report},
        {QStringLiteral("--csv"), invocation.study.csv},      {QStringLiteral("--sources"), invocation.study.sources},
        {QStringLiteral("--save-scene"), invocation.saveScene},
    };
    if (const auto refusal = RefusedOutputs(outputs, invocation.scene))
        return std::pair{2, *refusal};
    if (invocation.mode == Invocation::Render && !invocation.output.isEmpty())
        if (const auto refusal = RefusedPictureName(invocation.output))
            return std::pair{1, QString(*refusal).replace(QLatin1Char('\n'), QLatin1Char(' '))};
    return std::nullopt;
}

// Written out ahead, so that saying it needs no memory.
const ReadyText kOutOfMemory{"CommandLine", QT_TRANSLATE_NOOP("CommandLine", "メモリが足りないため、続けられません。"), " ", "photonwalk: ",
                             "\n"};

// A mode without a window of its own (the study, saving a scene) draws the scene first, so it
// needs the drawing threads.
int RunDrawingMode(const std::function<int()>& mode)
{
    if (KeepDrawingThreads() == 0)
        RefuseToStartForLackOfThreads();
    return mode();
}

std::variant<int, Invocation> ReadAndRun(int& argc, char** argv);

} // namespace

// Memory that runs out anywhere in reading the arguments or in a mode ends the program with one
// line and 1, not with an uncaught exception; at once, since an orderly shutdown (the threads,
// the application object) would need memory too.
std::variant<int, Invocation> RunCommandLine(int& argc, char** argv)
{
    try {
        return ReadAndRun(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs(kOutOfMemory.Text(), stderr);
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

namespace {

std::variant<int, Invocation> ReadAndRun(int& argc, char** argv)
{
    QStringList arguments;
    // As bytes, so that a file name that is not UTF-8 names the same file again (NativeName).
    for (int i = 1; i < argc; ++i)
        arguments << NameFromNative(argv[i]);
    // Qt's own options are the application object's, which reads them from argv itself.
    const QStringList own = WithoutQtArguments(arguments);
    std::unique_ptr<QCoreApplication> speaker = SpeakerFor(LanguageAsked(own), argv[0]);
    const auto parsed = ParseCommandLine(own);
    if (const QString* error = std::get_if<QString>(&parsed)) {
        Print(stderr, QStringLiteral("photonwalk: %1\n").arg(*error));
        return 2;
    }
    const Invocation& invocation = std::get<Invocation>(parsed);
    if (invocation.mode != Invocation::Help && invocation.mode != Invocation::Version)
        if (const auto refusal = RefusedBeforeWriting(invocation)) {
            Print(stderr, QStringLiteral("photonwalk: %1\n").arg(refusal->second));
            return refusal->first;
        }
    switch (invocation.mode) {
    case Invocation::Help: Print(stdout, CommandLineHelp()); return 0;
    case Invocation::Version: Print(stdout, QStringLiteral("photonwalk %1\n").arg(QLatin1String(kPhotonwalkVersion))); return 0;
    case Invocation::Render: return RunRenderMode(invocation, argc, argv, std::move(speaker));
    case Invocation::Study:
        return RunDrawingMode([&invocation] {
            StudyRequest request = invocation.study;
            request.scene = invocation.scene;
            request.newScene = invocation.newScene;
            request.saveScene = invocation.saveScene;
            return RunStudyCommand(request);
        });
    case Invocation::SaveScene: return RunDrawingMode([&invocation] { return RunSaveScene(invocation); });
    case Invocation::Window: break;
    }
    return invocation;
}

} // namespace
