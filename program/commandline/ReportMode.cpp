// The report of the actions, made on a document that no window shows.
#include "program/commandline/ReportMode.h"

#include "document/counts/CountsReport.h"
#include "document/language/ReadyText.h"
#include "document/model/Document.h"
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/LoadScene.h"
#include "document/wholefile/NativeName.h"
#include "document/wholefile/WholeFile.h"
#include "kernel/scene/ScenePlane.h"
#include "program/commandline/DocumentReplay.h"
#include "program/commandline/SceneOutput.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <new>

namespace {

// Written out ahead, so that saying it needs no memory.
const ReadyText kOutOfMemory{"CommandLine", QT_TRANSLATE_NOOP("CommandLine", "メモリが足りないため、描けません。"), " ", "photonwalk: ", "\n"};

// The scene the command line names, made the one in use as the window opens it: a step of its own.
bool OpenScene(Document& document, const Invocation& invocation, const SayInBox& say)
{
    // A designed scene comes before a scene file: when both are present, the file is not opened
    // here.
    if (invocation.newScene) {
        document.Commands().ChangeScene(SceneSwap(document, *invocation.newScene, invocation.newSceneName));
        return true;
    }
    // With no scene named, the document keeps the built-in one it was made with.
    if (invocation.scene.isEmpty())
        return true;
    SceneLoad load = LoadSceneFile(invocation.scene);
    // The reason is told here, so the caller has only to stop with exit code 1.
    if (const auto* refusal = std::get_if<SceneRefusal>(&load)) {
        say(refusal->Message());
        return false;
    }
    const LoadedScene& loaded = std::get<LoadedScene>(load);
    // The step is named after the file without its folders, so "scenes/a.png" gives "a.png".
    document.Commands().ChangeScene(SceneSwap(document, loaded.scene, QFileInfo(invocation.scene).fileName()));
    document.SceneKept();
    // Warnings do not stop the session. They are joined by blank lines, which is where SayAsBox
    // splits them into separate messages.
    if (!loaded.warnings.isEmpty())
        say(loaded.warnings.join(QStringLiteral("\n\n")));
    return true;
}

} // namespace

// Line breaks become spaces, so each message takes exactly one line on standard error, after the
// program's name.
void PrintLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "photonwalk: %s\n", NativeName(line).constData());
}

// The text already has its prefix and line end, so callers hand it straight to fputs. PrintLine
// would have to build strings, which needs the memory that has run out.
const char* CannotGoOnForLackOfMemory() { return kOutOfMemory.Text(); }

// Each paragraph becomes a line of its own: "A\n\nB\nC" is printed as "A" and then "B C", each
// with the prefix.
void SayAsBox(const QString& text)
{
    for (const QString& paragraph : text.split(QStringLiteral("\n\n")))
        PrintLine(paragraph);
}

// Written action by action as it is made: a hundred starlights' text would not fit in memory.
std::optional<QString> WriteReport(const Document& document, const QString& file, const std::optional<QJsonObject>& design)
{
    const History& steps = document.Steps();
    QJsonObject more;
    if (design)
        more.insert(QStringLiteral("design"), *design);
    // The report takes its destination as a parameter, so standard output and a file receive the
    // same content. It captures by reference and must not outlive this call.
    const auto report = [&](const PieceWriter& write) {
        return WriteCountsReport(steps, steps.Done(), document.ReportName(), document.Eyepiece(), more, write);
    };
    if (file == QLatin1String("-")) {
        const bool written = report([](QByteArrayView piece) {
            return std::fwrite(piece.data(), 1, static_cast<std::size_t>(piece.size()), stdout) == static_cast<std::size_t>(piece.size());
        });
        // Flushed before success is claimed, because buffered bytes may fail to be written only at
        // this point, for example on a full disk.
        if (!written || std::fflush(stdout) != 0)
            return QCoreApplication::translate("Saving", "報告を標準出力に書けませんでした。出力先を確かめてください。");
        return std::nullopt;
    }
    // The message's arg call takes both texts at once, so a "%2" in the file name is not replaced
    // by the reason.
    if (const auto failure = WriteWholeFileInPieces(file, report))
        return QCoreApplication::translate("Saving", "報告を「%1」に書けませんでした（%2）。書き込めるファイル名とディスクの空きが必要です。")
            .arg(file, failure->reason);
    return std::nullopt;
}

// An empty PictureOn means that no picture is made.
int RunReportMode(const Invocation& invocation) { return RunOnNewDocument(invocation, {}); }

// Makes the plane and the document, then hands over to RunSession. pictureOn runs before the
// session starts, so it can attach a layer that the actions will draw on; the function it returns
// is called only after the replay.
int RunOnNewDocument(const Invocation& invocation, const PictureOn& pictureOn)
{
    // Covers making the document and the call of pictureOn, which happen outside RunSession's own
    // handler. The plane is allocated only if there is none yet.
    try {
        // The document's scene lives in the original's one plane.
        if (!PlaneB && AllocMatrix(kPlaneWidth, kPlaneHeight, &PlaneB) != 0) {
            std::fputs(CannotGoOnForLackOfMemory(), stderr);
            return 1;
        }
        Document document(BuiltInScene());
        return RunSession(document, invocation, SayAsBox, pictureOn ? pictureOn(document) : SavePictureNow{});
    } catch (const std::bad_alloc&) {
        std::fputs(CannotGoOnForLackOfMemory(), stderr);
        return 1;
    }
}

// The order is fixed: open the scene, save it, replay the actions, save the picture, write the
// report. The first step to fail returns 1, and the later outputs are not written.
int RunSession(Document& document, const Invocation& invocation, const SayInBox& say, const SavePictureNow& picture)
{
    try {
        // Has to be set before the first command. A shortage during the replay is then read from
        // RanOutOfMemory afterwards, in addition to the exception handled below.
        document.Commands().SetWhenMemoryRunsOut(WhenMemoryRunsOut::Stop);
        if (!OpenScene(document, invocation, say))
            return 1;
        if (!invocation.saveScene.isEmpty())
            if (const auto error = SaveSceneOutput(invocation.saveScene, document.SceneInUse())) {
                PrintLine(*error);
                return 1;
            }
        ReplayCommands(document, invocation.actions, say);
        // The actions after it were not done: no picture or report of a session cut short.
        if (document.Commands().RanOutOfMemory()) {
            std::fputs(CannotGoOnForLackOfMemory(), stderr);
            return 1;
        }
        // Empty when only a report was asked for.
        if (picture)
            if (const auto error = picture()) {
                PrintLine(*error);
                return 1;
            }
        if (!invocation.report.isEmpty())
            if (const auto error = WriteReport(document, invocation.report, invocation.design)) {
                PrintLine(*error);
                return 1;
            }
    } catch (const std::bad_alloc&) {
        std::fputs(CannotGoOnForLackOfMemory(), stderr);
        return 1;
    }
    return 0;
}
