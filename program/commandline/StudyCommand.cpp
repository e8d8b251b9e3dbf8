// Running the study asked for on the command line: making the built-in plane, writing the CSV whole or not at all.
#include "program/commandline/StudyCommand.h"

#include "program/commandline/SceneOutput.h"
#include "program/commandline/StudyProgress.h"
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/LoadScene.h"
#include "document/scenefile/StudyPlaces.h"
#include "kernel/study/SourcesCsv.h"
#include "kernel/study/StudyCsv.h"
#include "kernel/study/StudyInterrupt.h"
#include "document/wholefile/NativeName.h"
#include "document/wholefile/OutputCheck.h"
#include "document/wholefile/WholeFile.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

void SayLine(const QString& line)
{
    const QByteArray bytes = NativeName(QStringLiteral("photonwalk --study: ") + line + QLatin1Char('\n'));
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

// The built-in telescope, or the scene's picture when given, as a byte copy; the full plane is
// released again.
std::unique_ptr<MaterialBytes> PlaneOf(const Scene* scene)
{
    ScenePlane plane = nullptr;
    if (AllocMatrix(kPlaneWidth, kPlaneHeight, &plane) != 0)
        return nullptr;
    FillPlane(scene ? scene->picture : BuiltInScene().picture, plane);
    auto bytes = std::make_unique<MaterialBytes>(plane);
    for (int x = 0; x < kPlaneWidth; ++x)
        std::free(plane[x]);
    std::free(plane);
    return bytes;
}

// `option`: the one that named the file, as the message tells which to change.
int WriteCsv(const QString& target, const std::string& csv, const char* option = "--csv")
{
    if (target == QLatin1String("-")) {
        if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0) {
            SayLine(QCoreApplication::translate("Study", "CSV を標準出力に書けません: %1。出力先を確かめてください。")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
            return 1;
        }
        return 0;
    }
    if (const auto failure = WriteWholeFile(target, QByteArrayView(csv.data(), static_cast<qsizetype>(csv.size())))) {
        SayLine(QCoreApplication::translate("Study", "CSV を %1 に書けません: %2。書き込めるフォルダーのファイルを %3 に指定し、ディスクの空きを確かめてください。")
                    .arg(target, failure->reason, QLatin1String(option)));
        return 1;
    }
    return 0;
}

} // namespace

int RunStudyCommand(const StudyRequest& request)
{
    StudyOptions options;
    options.threads = request.threads;
    options.bounces = request.bounces;
    if (options.threads > kMaxStudyThreads) {
        SayLine(QCoreApplication::translate("Study", "--threads %1: 多すぎるため %2 にしました。").arg(options.threads).arg(kMaxStudyThreads));
        options.threads = kMaxStudyThreads;
    }

    const std::vector<NamedOutput> outputs = {{QStringLiteral("--csv"), request.csv},
                                              {QStringLiteral("--sources"), request.sources},
                                              {QStringLiteral("--save-scene"), request.saveScene}};
    if (const auto refusal = RefusedOutputs(outputs, request.scene)) {
        SayLine(*refusal);
        return 2;
    }
    std::optional<Scene> opened;
    if (!request.scene.isEmpty()) {
        SceneLoad load = LoadSceneFile(request.scene);
        if (const auto* refusal = std::get_if<SceneRefusal>(&load)) {
            SayLine(refusal->Message().replace(QLatin1Char('\n'), QLatin1Char(' ')));
            return 1;
        }
        for (const QString& warning : std::get<LoadedScene>(load).warnings)
            SayLine(QString(warning).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        opened = std::move(std::get<LoadedScene>(load).scene);
    }
    if (request.newScene)
        opened = request.newScene;
    if (!request.saveScene.isEmpty())
        if (const auto error = SaveSceneOutput(request.saveScene, opened ? *opened : BuiltInScene())) {
            SayLine(*error);
            return 1;
        }
    const std::unique_ptr<MaterialBytes> plane = PlaneOf(opened ? &*opened : nullptr);
    if (!plane) {
        SayLine(QCoreApplication::translate("Study", "メモリが足りないため、シーンを作れません。ほかのプログラムを閉じてからやり直してください。"));
        return 1;
    }
    const StudyPlaces places = StudyPlacesOf(opened ? opened->metadata : SceneMetadata{});
    const StudyScene studied{*plane, places.primary, places.eyepiece, places.entrance,
                             ReflectanceOf(opened ? *opened : BuiltInScene()), places.acceptance};
    WallSources sources;
    if (!request.sources.isEmpty())
        options.sources = &sources;
    std::vector<AngleCounts> rows;
    int stoppedBy = 0;
    {
        // Caught only for the sweep: while a scene file is read (a pipe, say), or a CSV written
        // (to a FIFO nobody reads, say), Ctrl+C ends the program at once.
        const StudyInterrupt interrupt;
        options.cancel = &interrupt.Requested();
        StudyProgressLine progress(stderr, isatty(STDERR_FILENO) == 1);
        options.progress = [&progress](double share) { progress.Update(share); };
        rows = RunStudy(studied, request.angles.empty() ? DefaultStudyAngles() : request.angles, options);
        progress.Finish();
        stoppedBy = interrupt.Signal(); // read once the handlers are gone, so that none is missed
    }
    // Also when the signal came after the last piece: what was asked to stop writes nothing.
    if (stoppedBy != 0) {
        SayLine(QCoreApplication::translate("Study", "中断しました（シグナル %1）。CSV は書いていません。").arg(stoppedBy));
        return 128 + stoppedBy;
    }
    if (const int failed = WriteCsv(request.csv, StudyCsv(rows, request.bounces)); failed != 0 || request.sources.isEmpty())
        return failed;
    return WriteCsv(request.sources, SourcesCsv(sources, opened && opened->metadata.acceptanceDeg.has_value()), "--sources");
}
