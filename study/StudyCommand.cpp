// Reading the study's options, making the built-in plane, writing the CSV whole or not at all.
#include "study/StudyCommand.h"

#include "study/StudyPlaces.h"

#include "app/toolkit/TBitmap.h"
#include "scene/DecodeScene.h"
#include "scene/TelescopeScene.h"
#include "scenefile/LoadScene.h"
#include "study/AngleRange.h"
#include "study/StudyCsv.h"
#include "wholefile/OutputCheck.h"
#include "wholefile/WholeFile.h"

#include <QCommandLineParser>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// One string serves each refusal that shows usage. It holds UTF-8 text, which is why Refuse
// converts it with fromUtf8 before joining it to a message.
const char* const kUsage = "使い方: photonwalk --study [--scene FILE] [--angles FROM:TO:STEP] [--threads N] --csv OUT|-";

// Adds the program's prefix and the line end itself, so callers pass text without a newline. The
// text goes out in the local 8-bit encoding and to standard error, which keeps standard output
// free for the CSV that "--csv -" sends there.
void SayLine(const QString& line)
{
    const QByteArray bytes = (QStringLiteral("photonwalk --study: ") + line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

// For a command line that can't be understood: the reason and the usage share one line. It returns
// the exit code, so a caller can report and leave in a single return statement.
int Refuse(const QString& what)
{
    SayLine(what + QStringLiteral(" ") + QString::fromUtf8(kUsage));
    return 2;
}

// Needs range.problem to hold a value, since it is dereferenced unchecked. The text argument is
// the option as typed and is quoted in front of each message.
QString RangeProblemText(const AngleRange& range, const QString& text)
{
    const QString given = QStringLiteral("--angles %1: ").arg(text);
    switch (*range.problem) {
    case AngleRangeProblem::NotThreeParts:
        return given + QStringLiteral("FROM:TO:STEP の形ではありません。3 つの数をコロンで区切ってください (例 -15:15:0.5)。");
    case AngleRangeProblem::NotANumber:
        // The .arg call binds to this literal before the strings are joined, so a "%1" typed by
        // the user and already inside given is not taken for a placeholder.
        return given + QStringLiteral("「%1」は数ではありません。角度と刻みは度の小数で書いてください (例 -15:15:0.5)。")
                           .arg(QString::fromStdString(range.part));
    case AngleRangeProblem::ZeroStep: return given + QStringLiteral("刻み STEP が 0 です。0 より大きい刻みを指定してください。");
    case AngleRangeProblem::NegativeStep:
        return given + QStringLiteral("刻み STEP が負です。0 より大きい刻みを指定し、FROM ≦ TO にしてください。");
    case AngleRangeProblem::FromAfterTo:
        return given + QStringLiteral("FROM が TO より大きいです。FROM ≦ TO にしてください。");
    case AngleRangeProblem::TooManyAngles:
        return given + QStringLiteral("角度が %1 個を超えます。範囲を狭めるか刻みを大きくしてください。").arg(kMaxStudyAngles);
    }
    // Reached only if the problem is none of the values handled above; the user then still sees
    // the option that was refused.
    return given;
}

// The built-in telescope, or the scene's picture when given, as a byte copy; the full plane is
// released again.
std::unique_ptr<MaterialBytes> PlaneOf(const Scene* scene)
{
    // A nonzero result means the plane could not be allocated. The null returned here becomes the
    // out-of-memory message and exit code 1 in RunStudyCommand.
    ScenePlane plane = nullptr;
    if (AllocMatrix(kPlaneWidth, kPlaneHeight, &plane) != 0)
        return nullptr;
    {
        // The inner block ends the picture's life as soon as the plane is decoded, so the bitmap
        // is gone before the byte copy is made.
        TBitmap picture;
        if (scene)
            PutScenePicture(scene->picture, picture);
        else
            DrawTelescopeScene(picture);
        DecodeScene(picture, plane);
    }
    // Has to come before the frees below, because the copy is built by reading the plane.
    auto bytes = std::make_unique<MaterialBytes>(plane);
    // The plane is an array of kPlaneWidth column pointers, so the columns are freed first, while
    // the array still holds their addresses.
    for (int x = 0; x < kPlaneWidth; ++x)
        std::free(plane[x]);
    std::free(plane);
    return bytes;
}

// Returns the process exit code: 0 once the whole text is out, 1 with a line on standard error
// otherwise.
int WriteCsv(const QString& target, const std::string& csv)
{
    if (target == QLatin1String("-")) {
        // A full count from fwrite may only mean that the text is in the stream's buffer, so the
        // flush is checked too. A full disk behind a redirect can first show up there.
        if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0) {
            SayLine(QStringLiteral("CSV を標準出力に書けません: %1。出力先を確かめてください。")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
            return 1;
        }
        return 0;
    }
    // A returned value means failure and carries its reason. The view does not copy the text,
    // which the caller keeps alive during the call.
    if (const auto failure = WriteWholeFile(target, QByteArrayView(csv.data(), static_cast<qsizetype>(csv.size())))) {
        SayLine(QStringLiteral("CSV を %1 に書けません: %2。書き込めるフォルダーのファイルを --csv に指定し、ディスクの空きを確かめてください。")
                    .arg(target, failure->reason));
        return 1;
    }
    return 0;
}

// A folder, or the scene's own file, as the CSV: refused before the scene is read or anything written.
std::optional<QString> RefusedCsv(const QString& csv, const QString& scene)
{
    if (const auto refusal = RefusedOutput(csv, scene))
        return QStringLiteral("--csv %1: %2").arg(csv, *refusal);
    return std::nullopt;
}

} // namespace

// Scans the raw arguments, so it can be asked before any Qt object exists. The match is exact, and
// the scan starts at 1 to pass over the program name.
bool WantsStudy(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--study") == 0)
            return true;
    return false;
}

int RunStudyCommand(int argc, char** argv)
{
    QStringList arguments;
    // The program's own name at index 0 is kept, because QCommandLineParser takes the first entry
    // as the name and does not parse it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return RunStudyCommand(arguments);
}

// Runs in stages ordered by cost: the options are checked first, then the output target, then the
// scene is loaded, the plane built and the sweep run. A mistyped option is thus reported before
// any long work, and the CSV target is written last.
int RunStudyCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption study(QStringLiteral("study"));
    const QCommandLineOption scene(QStringLiteral("scene"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption angles(QStringLiteral("angles"), QString(), QStringLiteral("FROM:TO:STEP"));
    const QCommandLineOption threads(QStringLiteral("threads"), QString(), QStringLiteral("N"));
    const QCommandLineOption csv(QStringLiteral("csv"), QString(), QStringLiteral("OUT"));
    parser.addOptions({study, scene, angles, threads, csv});
    // Unlike process(), parse() reports an error by its result and does not end the program, so
    // the refusal keeps this command's own wording and exit code.
    if (!parser.parse(arguments))
        return Refuse(QStringLiteral("コマンドラインを読めません: %1。").arg(parser.errorText()));
    if (!parser.positionalArguments().isEmpty())
        return Refuse(QStringLiteral("余分な引数があります: %1。").arg(parser.positionalArguments().join(QLatin1Char(' '))));
    if (!parser.isSet(csv))
        return Refuse(QStringLiteral("--csv がありません。結果を書くファイルか、標準出力なら - を指定してください。"));

    // The default sweep stands unless --angles is given and parses without a problem.
    std::vector<double> sweep = DefaultStudyAngles();
    if (parser.isSet(angles)) {
        const QString text = parser.value(angles);
        AngleRange range = ParseAngleRange(text.toStdString());
        if (range.problem)
            return Refuse(RangeProblemText(range, text));
        sweep = std::move(range.angles);
    }
    StudyOptions options;
    if (parser.isSet(threads)) {
        bool ok = false;
        options.threads = parser.value(threads).toInt(&ok);
        // The flag catches text such as "abc"; the comparison catches numbers that parse but make
        // no sense, such as 0 or -2. Without --threads the default in StudyOptions is kept.
        if (!ok || options.threads < 1)
            return Refuse(QStringLiteral("--threads %1: 1 以上の整数を指定してください。").arg(parser.value(threads)));
    }

    if (const auto refusal = RefusedCsv(parser.value(csv), parser.value(scene))) {
        // Said without the usage text, since the command line was well formed and only its target
        // is refused. The exit code is still 2.
        SayLine(*refusal);
        return 2;
    }
    // Stays empty without --scene, which later selects the built-in telescope and default
    // metadata.
    std::optional<Scene> opened;
    if (parser.isSet(scene)) {
        SceneLoad load = LoadSceneFile(parser.value(scene));
        if (const auto* refusal = std::get_if<SceneRefusal>(&load)) {
            // The refusal may span several lines; joining them with spaces keeps the report to one
            // line.
            SayLine(refusal->Message().replace(QLatin1Char('\n'), QLatin1Char(' ')));
            return 1;
        }
        opened = std::move(std::get<LoadedScene>(load).scene);
    }
    const std::unique_ptr<MaterialBytes> plane = PlaneOf(opened ? &*opened : nullptr);
    if (!plane) {
        SayLine(QStringLiteral("メモリが足りないため、シーンを作れません。ほかのプログラムを閉じてからやり直してください。"));
        return 1;
    }
    const StudyPlaces places = StudyPlacesOf(opened ? opened->metadata : SceneMetadata{});
    const StudyScene studied{*plane, places.eyepiece, places.entrance};
    // The sweep finishes and the complete CSV text is in memory before WriteCsv touches the
    // target.
    return WriteCsv(parser.value(csv), StudyCsv(RunStudy(studied, sweep, options)));
}
