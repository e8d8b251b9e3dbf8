// photonwalk --study as a user runs it: the real program without a display, its CSV, its
// refusals (exit 2, one line) and an unwritable CSV (exit 1, no file).
#include "kernel/study/StrayLightStudy.h"
#include "kernel/study/StudyCsv.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TerminalRun.h"
#include "tests/support/TestPlane.h"
#include "program/commandline/StudyProgress.h"
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/SaveScene.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Runs the program as a child process and judges its exit code, output and files. ExpectedCsv
// makes the reference text by calling the kernel's RunStudy and StudyCsv directly in the test
// process, so equal bytes show that arguments, scene file and output pass through the program
// unchanged, not that the counts themselves are right. Where a run should succeed, its exit code
// is asserted before its output is compared, so a failed run reports its own error text. Tests
// that write files use a temporary folder of their own and share no state. The progress rule at
// the end is called directly, without a child process.
std::string ExpectedCsv(std::vector<double> angles, const ScenePrimary& primary = kBuiltInPrimary)
{
    const TestPlane telescope = TestPlane::Telescope();
    const MaterialBytes bytes(telescope.cells());
    // Neither a reflectance nor a bounce count is given here, so this text holds for the defaults
    // only; a test of other values has to call RunStudy itself.
    return StudyCsv(RunStudy({bytes, primary, kBuiltInEyepiece, kBuiltInEntrance}, angles));
}

} // namespace

TEST(StudyCommand, WritesTheSweepToStandardOutputWithoutADisplay)
{
    // Angles are given as FROM:TO:STEP with both ends studied: -1:1:1 gives -1, 0 and 1. A CSV
    // name of - means standard output.
    const ProgramRun run = RunProgram({"--study", "--angles", "-1:1:1", "--csv", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), ExpectedCsv({-1, 0, 1}));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

// The scene's walls as its file says: at 1 % the study is the kernel's at 1 %, not at the default 5 %.
TEST(StudyCommand, StudiesWithTheScenesReflectance)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Scene flocked = BuiltInScene();
    flocked.metadata.reflectance = 0.01;
    const QString path = dir.filePath(QStringLiteral("flocked.png"));
    // The result is true when saving fails, so ASSERT_FALSE demands that the file was written.
    ASSERT_FALSE(SaveSceneFile(path, flocked));
    const ProgramRun run = RunProgram({"--study", "--scene", path, "--angles", "-1:1:1", "--csv", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const TestPlane telescope = TestPlane::Telescope();
    const MaterialBytes bytes(telescope.cells());
    const std::vector<double> angles = {-1, 0, 1};
    const std::vector<AngleCounts> atOne =
        RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance, SceneReflectance{0.01, {}}}, angles);
    EXPECT_EQ(run.out.toStdString(), StudyCsv(atOne));
    // Shows that the two reflectances give different text; if they did not, the equality above
    // would hold even for a program that ignored the file's value.
    EXPECT_NE(run.out.toStdString(), ExpectedCsv(angles));
}

// --bounces 2 studies the second bounce and writes its columns; the shares it adds are the kernel's.
TEST(StudyCommand, TwoBouncesWriteTheSecondGenerationsColumns)
{
    // FROM equal to TO is a valid range of one angle, which keeps this run short.
    const ProgramRun run = RunProgram({"--study", "--angles", "0:0:1", "--bounces", "2", "--csv", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const TestPlane telescope = TestPlane::Telescope();
    const MaterialBytes bytes(telescope.cells());
    const std::vector<double> angles = {0};
    const std::vector<AngleCounts> twice =
        RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance}, angles, {.bounces = 2});
    // StudyCsv must be told the bounce count as well as RunStudy: the second argument brings in
    // the second bounce's columns.
    EXPECT_EQ(run.out.toStdString(), StudyCsv(twice, 2));
    // The column names are spelled out because the comparison above takes its header from StudyCsv
    // on both sides and would not notice a renamed column. The new columns stand between the usual
    // ones and the accepted shares.
    EXPECT_TRUE(run.out.startsWith(QByteArray(kStudyCsvHeader) + ",second_rays,second_eyepiece,second_share" + kStudyCsvAcceptedHeader +
                                   "\n"))
        << run.out.toStdString();
    EXPECT_NE(twice, RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance}, angles));
}

TEST(StudyCommand, WritesTheCsvFileWholeAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("study.csv"));
    {
        // The inner scope closes the file, and so flushes its text to disk, before the program
        // starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older, longer file that must not show through anywhere\n");
    }
    // The range 2:3:0.5 gives 2, 2.5 and 3. ExpectedCsv sets no thread count, so a run on one
    // thread must still give the same bytes.
    const ProgramRun run = RunProgram({"--study", "--angles", "2:3:0.5", "--threads", "1", "--csv", path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), ExpectedCsv({2, 2.5, 3}));
    EXPECT_TRUE(run.out.isEmpty());
}

TEST(StudyCommand, RefusesBadCommandLinesWithOneLineAndExitTwo)
{
    // The arguments are put between --study and a valid --csv; the other field is text the refusal
    // must contain, so that the user can see what was wrong.
    struct Case {
        QStringList arguments;
        const char* mentions;
    };
    // The loop adds its own --csv after these arguments, so the case with other.csv gives that
    // option twice, like the doubled --threads. The ranges cover a step of zero, FROM above TO,
    // text that is no number, a missing part, a doubled sign, an empty value, and angles too far
    // out at the lower end (-90) and at the upper end (180).
    const Case cases[] = {
        {{"--angles", "0:1:0"}, "0:1:0"},
        {{"--angles", "1:0:0.5"}, "FROM"},
        {{"--angles", "a:b:c"}, "「a」"},
        {{"--angles", "0:1"}, "FROM:TO:STEP"},
        {{"--threads", "0"}, "--threads"},
        {{"--angels", "0:1:1"}, "angels"},
        {{"extra"}, "extra"},
        {{"--angles", "-90:0:1"}, "-90:0:1"},
        {{"--angles", "0:180:1"}, "0:180:1"},
        {{"--angles", "+-1:1:1"}, "「+-1」"},
        {{"--angles", ""}, "--angles"},
        {{"--threads", "2", "--threads", "3"}, "--threads"},
        {{"--csv", "other.csv"}, "--csv"},
        {{"--render", "a.png"}, "--render"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("refused.csv"));
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram(QStringList{"--study"} << c.arguments << "--csv" << path);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << what;
        // One line feed in all, together with the check that the text ends in one, means exactly
        // one complete line.
        EXPECT_EQ(run.err.count('\n'), 1) << what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith('\n')) << what;
        EXPECT_TRUE(run.err.contains(c.mentions)) << what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << what;
        // The cases share this path, so a file left by one of them would make the later ones fail
        // here too.
        EXPECT_FALSE(QFile::exists(path)) << what;
    }
    // Without --csv there is no default destination: the run is refused like any other bad command
    // line.
    const ProgramRun noCsv = RunProgram({"--study"});
    EXPECT_EQ(noCsv.exitCode, 2);
    EXPECT_TRUE(noCsv.err.contains("--csv")) << noCsv.err.toStdString();
}

TEST(StudyCommand, StudiesTheSceneFileAndRefusesABadOneWithExitOne)
{
    const QString corpus = QStringLiteral(PHOTONWALK_SCENE_CORPUS);
    // The built-in telescope saved as a file counts as the built-in does; baffles change the counts.
    const ProgramRun same = RunProgram({"--study", "--scene", corpus + "/good-telescope.png", "--angles", "0:2:1", "--csv", "-"});
    ASSERT_EQ(same.exitCode, 0) << same.err.toStdString();
    EXPECT_EQ(same.out.toStdString(), ExpectedCsv({0, 1, 2}));
    const ProgramRun baffles = RunProgram({"--study", "--scene", corpus + "/good-baffles.png", "--angles", "0:2:1", "--csv", "-"});
    ASSERT_EQ(baffles.exitCode, 0) << baffles.err.toStdString();
    EXPECT_NE(baffles.out.toStdString(), ExpectedCsv({0, 1, 2}));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("refused.csv"));
    const ProgramRun refused = RunProgram({"--study", "--scene", corpus + "/bad-wrong-size.png", "--csv", path});
    // The command line itself is well formed and only the scene file is bad, hence 1 and not the 2
    // of a wrong argument.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err.count('\n'), 1) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("1000")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(StudyCommand, AnUnwritableCsvSaysWhyExitsOneAndLeavesNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder that is a file: no one, not even root, can create a file in it.
    const QString notAFolder = dir.filePath(QStringLiteral("plain-file"));
    {
        // Opening for writing is enough to create the file; it stays empty.
        QFile file(notAFolder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString path = notAFolder + QStringLiteral("/study.csv");
    const ProgramRun run = RunProgram({"--study", "--angles", "0:0:1", "--csv", path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(path)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    // The listing also catches a partly written file under another name, which the check of the
    // path alone would miss.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"plain-file"});
}

// Too many threads is no error, unlike zero threads: the study runs with the limit, and the notice
// goes to standard error so that the CSV on standard output stays unmixed.
TEST(StudyCommand, TooManyThreadsAreCutDownWithOneLine)
{
    const ProgramRun run = RunProgram({"--study", "--threads", "40000", "--angles", "-1:1:1", "--csv", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), ExpectedCsv({-1, 0, 1}));
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    // The notice has to give both the number asked for and the limit used instead.
    EXPECT_TRUE(run.err.contains("40000") && run.err.contains(QString::number(kMaxStudyThreads))) << run.err.toStdString();
}

TEST(StudyCommand, IgnoredMetadataOfTheSceneIsSaidOneLineEach)
{
    const QString corpus = QStringLiteral(PHOTONWALK_SCENE_CORPUS);
    const ProgramRun run = RunProgram({"--study", "--scene", corpus + "/good-metadata-malformed.png", "--angles", "0:0:1", "--csv", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Both values ignored, so the built-in tube's places are studied.
    EXPECT_EQ(run.out.toStdString(), ExpectedCsv({0}));
    // The text ends in a line feed, so a plain split would add an empty third piece; skipping
    // empty parts leaves just the notices.
    const QStringList said = run.err.split('\n', Qt::SkipEmptyParts);
    // An assertion, not an expectation, because the next lines index both entries. The order is
    // fixed too: the eyepiece's notice comes before the entrance's.
    ASSERT_EQ(said.size(), 2) << run.err.toStdString();
    EXPECT_TRUE(said[0].contains("Photonwalk-Eyepiece") && said[0].contains("336,95,385")) << said[0].toStdString();
    EXPECT_TRUE(said[1].contains("Photonwalk-Entrance") && said[1].contains("1000,0,0")) << said[1].toStdString();
}

TEST(StudyCommand, OnATerminalALongStudyShowsItsProgressAndASignalStopsItWritingNothing)
{
    // Any earlier CSV would do here; it is kept in a variable so that the file can be compared
    // with it byte for byte after the signal.
    const QByteArray old = "angle_deg,rays,direct_eyepiece,fan_rays,fan_eyepiece\n0,1,2,3,4\n";
    for (const int signal : {SIGINT, SIGTERM}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("study.csv"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        // 40,001 angles at which every row's ray starts inside: minutes of work on one thread,
        // stopped as soon as the progress line shows, after a second.
        const TerminalRun run = RunProgramOnTerminal({"--study", "--threads", "1", "--angles", "-20:20:0.001", "--csv", path},
                                                     dir.path(), QStringLiteral("%（Ctrl+C で中止）").toUtf8(), signal);
        const std::string said = run.terminal.toStdString();
        EXPECT_TRUE(run.sawAwaited) << said;
        // The shell's convention for a program ended by a signal: SIGINT is 2 and gives 130,
        // SIGTERM is 15 and gives 143.
        EXPECT_EQ(run.exitCode, 128 + signal) << said;
        // The leading carriage return takes the cursor to the start of the line, so that each
        // progress text can overwrite the one before.
        EXPECT_TRUE(run.terminal.startsWith("\rphotonwalk --study: ")) << said;
        EXPECT_TRUE(run.terminal.contains(QStringLiteral("中断しました").toUtf8())) << said;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old) << "the earlier CSV stays as it was";
        // Hidden entries are listed as well, so a temporary file left behind under a dotted name
        // would be found.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{"study.csv"});
    }
}

TEST(StudyProgress, ShownOnlyOnATerminalAndOnlyAfterASecond)
{
    using namespace std::chrono_literals;
    // Each row is whether there is a terminal, the time elapsed and whether progress is shown. The
    // limit is inclusive: 999 ms shows nothing, 1 s does. Without a terminal no length of time
    // shows it.
    const std::tuple<bool, std::chrono::steady_clock::duration, bool> cases[] = {
        {true, 0s, false}, {true, 999ms, false}, {true, 1s, true}, {true, 10min, true},
        {false, 0s, false}, {false, 1s, false}, {false, 10min, false},
    };
    for (const auto& [terminal, elapsed, shown] : cases)
        EXPECT_EQ(ShowsStudyProgress(terminal, elapsed), shown)
            << terminal << " " << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << " ms";
}

// A scene file naming its own primary is studied with it: the built-in tube with a paraboloid
// that focuses short of the drawtube sends no light straight to the eyepiece.
TEST(StudyCommand, StudiesASceneWithItsOwnPrimary)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScenePrimary primary = ScenePrimary::Paraboloid(936, 350, 400);
    Scene scene = BuiltInScene();
    // Only the primary is replaced; the walls, eyepiece and entrance stay those of the built-in
    // scene, so a difference in the counts comes from the mirror alone.
    scene.metadata.primary = primary;
    const QString file = dir.filePath(QStringLiteral("own.png"));
    ASSERT_FALSE(SaveSceneFile(file, scene));
    const ProgramRun run = RunProgram({"--study", "--scene", file, "--angles", "-1:1:1", "--csv", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The kernel is handed the primary directly, without going through a file, so equal text shows
    // that saving and loading kept it intact.
    EXPECT_EQ(run.out.toStdString(), ExpectedCsv({-1, 0, 1}, primary));
    EXPECT_NE(run.out.toStdString(), ExpectedCsv({-1, 0, 1}));
}
