#include "program/commandline/RenderMode.h"

#include "window/app/DrawingThreads.h"
#include "window/app/Unit1.h"
#include "window/app/toolkit/MessageBox.h"
#include "window/app/toolkit/TApplication.h"
#include "window/app/translations/Language.h"
#include "program/commandline/Replay.h"
#include "program/commandline/SceneOutput.h"
#include "document/counts/CountsReport.h"
#include "document/density/DensityPicture.h"
#include "document/density/SessionDensity.h"
#include "window/export/WindowContent.h"
#include "document/drawing/SavePicture.h"
#include "document/labels/PartLabels.h"
#include "document/language/ChosenLanguage.h"
#include "document/language/ReadyText.h"
#include "document/model/Document.h"
#include "window/scene/ScenePicture.h"
#include "kernel/scene/ScenePlane.h"
#include "window/sceneswitch/CurrentScene.h"
#include "window/session/Session.h"
#include "window/ui/WindowChoices.h"
#include "document/wholefile/NativeName.h"
#include "document/wholefile/WholeFile.h"

#include <QCoreApplication>

#include <cstdio>
#include <new>

namespace {

void PrintLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "photonwalk: %s\n", NativeName(line).constData());
}

// The report whole, or nothing and the reason; a designed telescope's figures beside the actions.
// Written action by action as it is made: a hundred starlights' text would not fit in memory.
std::optional<QString> WriteReport(const Document& document, const QString& file, const std::optional<QJsonObject>& design)
{
    const History& steps = document.Steps();
    QJsonObject more;
    if (design)
        more.insert(QStringLiteral("design"), *design);
    const auto report = [&](const PieceWriter& write) {
        return WriteCountsReport(steps, steps.Done(), document.ReportName(), document.Eyepiece(), more, write);
    };
    if (file == QLatin1String("-")) {
        const bool written = report([](QByteArrayView piece) {
            return std::fwrite(piece.data(), 1, static_cast<std::size_t>(piece.size()), stdout) == static_cast<std::size_t>(piece.size());
        });
        if (!written || std::fflush(stdout) != 0)
            return QCoreApplication::translate("Saving", "報告を標準出力に書けませんでした。出力先を確かめてください。");
        return std::nullopt;
    }
    if (const auto failure = WriteWholeFileInPieces(file, report))
        return QCoreApplication::translate("Saving", "報告を「%1」に書けませんでした（%2）。書き込めるファイル名とディスクの空きが必要です。")
            .arg(file, failure->reason);
    return std::nullopt;
}

// Written out ahead, so that saying it needs no memory.
const ReadyText kOutOfMemory{"CommandLine", QT_TRANSLATE_NOOP("CommandLine", "メモリが足りないため、描けません。"), " ", "photonwalk: ", "\n"};

const char* OutOfMemory() { return kOutOfMemory.Text(); }

} // namespace

int RunRenderMode(const Invocation& invocation, int& argc, char** argv, std::unique_ptr<QCoreApplication> speaker)
{
    // The window's application takes over the texts' language.
    speaker.reset();
    // No display is needed: the same window is made, but on no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    if (KeepDrawingThreads() == 0)
        RefuseToStartForLackOfThreads();
    if (!invocation.language.isEmpty())
        UseLanguage(invocation.language);
    // What the window would show in a box is said on standard error instead, a line a paragraph.
    SetBoxAnswerer([](BoxKind, const QString&, const QString& text) {
        for (const QString& paragraph : text.split(QStringLiteral("\n\n")))
            PrintLine(paragraph);
    });
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        if (!PlaneB) {
            std::fputs(OutOfMemory(), stderr);
            return 1;
        }
        Document document(BuiltInSceneShownIn(*Form1->Image2->Picture->Bitmap()));
        Session session(*Form1, document, Session::kDefaultSnapshotInterval, WhenMemoryRunsOut::Stop);
        const ChoicesShown choices(*Form1, document);
        CurrentScene scene(*Form1, document, session);
        // A refusal goes to standard error through the box.
        if (invocation.newScene)
            scene.MakeCurrent(*invocation.newScene, invocation.newSceneName);
        else if (!invocation.scene.isEmpty() && !scene.Open(invocation.scene))
            return 1;
        if (!invocation.saveScene.isEmpty())
            if (const auto error = SaveSceneOutput(invocation.saveScene, document.SceneInUse())) {
                PrintLine(*error);
                return 1;
            }
        ReplayActions(*Form1, document, session, invocation.actions);
        // The actions after it were not done: no picture or report of a session cut short.
        if (session.RanOutOfMemory()) {
            std::fputs(OutOfMemory(), stderr);
            return 1;
        }
        PictureContent content = ContentOf(*Form1, session);
        if (invocation.density) {
            SessionDensity density;
            density.Follow(session.Steps(), session.Done());
            content.density = DensityPicture(density.Map(), Form1->font());
        }
        if (invocation.labels)
            content.labels = PlaceLabels(document.SceneInUse(), LabelFont(Form1->font()), PartNamesInUse());
        if (!invocation.output.isEmpty())
            if (const auto error = SavePicture(content, invocation.output)) {
                PrintLine(*error);
                return 1;
            }
        if (!invocation.report.isEmpty())
            if (const auto error = WriteReport(document, invocation.report, invocation.design)) {
                PrintLine(*error);
                return 1;
            }
    } catch (const Exception& e) {
        PrintLine(e.Message);
        return 1;
    } catch (const std::bad_alloc&) {
        std::fputs(OutOfMemory(), stderr);
        return 1;
    }
    return 0;
}
