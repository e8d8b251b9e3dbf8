// Every writer of the program on a disk that fails: the window's picture, scene, chart and numbers,
// and the command line's picture, report and CSV, each with its write, fsync, close or rename failing
// from several points on, leave the old file byte for byte, nothing beside it, and say which file and
// why. Last, the same on a real full tmpfs where the tests may mount one.
#include "window/studywindow/StudyWindow.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/StudyRun.h"
#include "tests/support/BenchFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/WriteFaults.h"
#include "window/workbench/Workbench.h"
#include "window/session/Session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Put in place of each target before a failing save and compared byte for byte afterwards, so a
// file truncated, appended to or replaced by the new content all show up alike.
const QByteArray kOld = "the old file, which must survive\n";

// The words for an error number in this process's locale. The tests pass it the same number they
// inject, so a message that blames another error fails the check.
QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// From the first byte, in the middle, at the very last byte (the final write cut short), and each
// later step.
std::vector<WriteFault> FaultsFor(long size)
{
    // The number after "write" is a byte offset. A good file of 1000 bytes gives write faults at
    // 0, 500 and 999, so the last one lets all but one byte through. The size must be at least 1,
    // or the last offset becomes -1.
    return {{"write", 0, ENOSPC}, {"write", size / 2, EIO}, {"write", size - 1, ENOSPC},
            {"fsync", 1, EIO},    {"close", 1, EIO},        {"rename", 1, ENOSPC}};
}

class WindowWritersTest : public BenchTest {};

// Lets one loop drive savers of different objects. The four picture entries call the same
// SavePictureTo, and only the extension of the file tells them apart.
struct WindowWriter {
    const char* file;
    std::function<bool(const QString& path)> save; // false after its box
};

} // namespace

TEST_F(WindowWritersTest, AFailingDiskLeavesTheOldFileAndABoxThatSaysWhy)
{
    // A plain return, not a skip: this process then reports the test as passed unless a failure
    // was recorded on the way.
    if (RanPreloaded())
        return;
    // Two clicks of different kinds put something into the drawing and its history, so that the
    // comparisons after the loop would notice a loss. The points are those the command line
    // writers use for --start and --end.
    QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, {200, 300});
    Form1->RadioButton2->SetChecked(true);
    QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, {450, 500});
    StudyWindow study(nullptr, [] { return StudiedScene{PlaneB, {kBuiltInEyepiece, kBuiltInEntrance, kBuiltInPrimary}}; });
    // The chart and the CSV are saved from this run's results, so it has to succeed before any
    // writer is tried.
    ASSERT_TRUE(RunStudyWindow(study, 0, 1, 1));

    // The lambdas hold the study by reference; it is declared before the array and so outlives it.
    const WindowWriter writers[] = {
        {"picture.png", [this](const QString& path) { return bench->SavePictureTo(path); }},
        {"picture.bmp", [this](const QString& path) { return bench->SavePictureTo(path); }},
        {"picture.svg", [this](const QString& path) { return bench->SavePictureTo(path); }},
        {"picture.pdf", [this](const QString& path) { return bench->SavePictureTo(path); }},
        {"scene.png", [this](const QString& path) { return bench->SaveSceneTo(path); }},
        {"chart.png", [&study](const QString& path) { return study.SaveChartTo(path); }},
        {"chart.svg", [&study](const QString& path) { return study.SaveChartTo(path); }},
        {"study.csv", [&study](const QString& path) { return study.SaveCsvTo(path); }},
    };
    // Taken after the clicks and before the first save, and compared only once all eight writers
    // have met all six faults: 48 failed saves may not change the drawing or add a step.
    const QImage drawn = PanelPicture();
    const std::size_t steps = bench->History().Steps().size();
    for (const WindowWriter& writer : writers) {
        QTemporaryDir good;
        const QString file = QString::fromLatin1(writer.file);
        // A save without a fault comes first. It shows that the writer works at all, and its
        // length places the faults; a guessed length could put the middle or last offset beyond
        // the end, where nothing would fail.
        ASSERT_TRUE(writer.save(good.filePath(file))) << writer.file;
        const long size = QFileInfo(good.filePath(file)).size();
        for (const WriteFault& fault : FaultsFor(size)) {
            SCOPED_TRACE(std::string(writer.file) + ": " + Describe(fault));
            // A new folder for each fault, since the list of entries below must hold exactly one
            // name and a leftover from an earlier fault would be blamed on this one.
            QTemporaryDir folder;
            const QString path = folder.filePath(file);
            Put(path, kOld);
            boxes.clear();
            bool saved = true;
            long failed = 0;
            {
                // The inner block limits the life of the fault to the one save, so the old file is
                // read back after it has ended. The count is copied out first because the object
                // is gone after the brace.
                const FailingWrites failing(folder.path(), fault);
                saved = writer.save(path);
                failed = failing.Failed();
            }
            EXPECT_FALSE(saved);
            EXPECT_GE(failed, 1) << "the fault was never reached";
            EXPECT_EQ(Contents(path), kOld);
            EXPECT_EQ(Entries(folder.path()), QStringList{file});
            // An assertion, because the next two lines read boxes[0]. It also catches a failure
            // that is reported twice.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0].text.contains(file)) << boxes[0].text.toStdString();
            EXPECT_TRUE(boxes[0].text.contains(Reason(fault.error))) << boxes[0].text.toStdString();
        }
    }
    EXPECT_EQ(PanelPicture(), drawn) << "the drawing stays";
    EXPECT_EQ(bench->History().Steps().size(), steps) << "the history stays";
    // Still the one run from the start: a failed save of the chart or the CSV must not compute the
    // study again.
    EXPECT_EQ(study.Runs(), 1);
}

namespace {

// The name becomes the last part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores, as GoogleTest demands.
struct CommandWriter {
    const char* name;
    const char* file;
    QStringList arguments; // {} stands for the file
};

const CommandWriter kCommandWriters[] = {
    {"png", "x.png", {"--render", "{}", "--kind", "scatter", "--start", "200,300", "--end", "450,500"}},
    {"bmp", "x.bmp", {"--render", "{}", "--kind", "scatter", "--start", "200,300", "--end", "450,500"}},
    {"svg", "x.svg", {"--render", "{}", "--kind", "scatter", "--start", "200,300", "--end", "450,500"}},
    {"pdf", "x.pdf", {"--render", "{}", "--kind", "scatter", "--start", "200,300", "--end", "450,500"}},
    {"report", "r.json", {"--report", "{}", "--kind", "scatter", "--start", "200,300", "--end", "450,500"}},
    {"csv", "good.csv", {"--study", "--angles", "0:1:1", "--csv", "{}"}},
    {"scene", "s.png", {"--new-telescope", "aperture=200,focal-length=900", "--save-scene", "{}"}},
};

// GoogleTest finds this through the parameter's namespace and prints the short name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const CommandWriter& writer, std::ostream* out) { *out << writer.name; }

// Works on a copy, so the shared table keeps its {} for the next fault or signal. {"--render",
// "{}"} with the path "/d/x.png" becomes {"--render", "/d/x.png"}.
QStringList Arguments(const CommandWriter& writer, const QString& path)
{
    QStringList arguments = writer.arguments;
    arguments.replaceInStrings(QStringLiteral("{}"), path);
    return arguments;
}

class CommandWritersTest : public ::testing::TestWithParam<CommandWriter> {};

} // namespace

TEST_P(CommandWritersTest, AFailingDiskLeavesTheOldFileAndExitsOneSayingWhy)
{
    const CommandWriter& writer = GetParam();
    const QString file = QString::fromLatin1(writer.file);
    QTemporaryDir good;
    const ProgramRun made = RunProgram(Arguments(writer, good.filePath(file)));
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const long size = QFileInfo(good.filePath(file)).size();
    // An empty file would turn the last write offset into -1, so the test stops here.
    ASSERT_GT(size, 0);
    for (const WriteFault& fault : FaultsFor(size)) {
        SCOPED_TRACE(Describe(fault));
        QTemporaryDir folder;
        const QString path = folder.filePath(file);
        Put(path, kOld);
        // The faults travel in the environment of the child alone; this process writes the old
        // file and reads it back undisturbed.
        const ProgramRun run = RunProgram(Arguments(writer, path), {}, FailingWritesEnvironment(folder.path(), fault));
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_EQ(Contents(path), kOld);
        EXPECT_EQ(Entries(folder.path()), QStringList{file});
        // The whole path is wanted here, while the window's box need only hold the file's name.
        EXPECT_TRUE(run.err.contains(path)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(Reason(fault.error))) << run.err.toStdString();
        // Counts only the lines that name the program, so a line printed by a library does not
        // matter but a second message from the program does.
        const QStringList said = run.err.split(QLatin1Char('\n')).filter(QStringLiteral("photonwalk"));
        EXPECT_EQ(said.size(), 1) << "one line: " << run.err.toStdString();
    }
}

// Where the file system has no unnamed files the new file is written under a name of its own
// beside the old one; a signal that ends the program while that write waits (the interposer holds
// its first write) removes it, and the program ends by that signal.
TEST_P(CommandWritersTest, ASignalDuringANamedWriteLeavesTheOldFileAndNoTemporary)
{
    const CommandWriter& writer = GetParam();
    const QString file = QString::fromLatin1(writer.file);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sigabbrev_np(signal));
        QTemporaryDir folder;
        const QString path = folder.filePath(file);
        Put(path, kOld);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        const QProcessEnvironment faults = FailingWritesEnvironment(folder.path(), {"block", 0, 0});
        for (const QString& name : faults.keys())
            environment.insert(name, faults.value(name));
        // Forces the named way even where the file system offers unnamed files. An unnamed one
        // never appears in the folder, and the wait below would run to its deadline.
        environment.insert(QStringLiteral("PHOTONWALK_NO_UNNAMED"), QStringLiteral("1"));
        // Started directly and not with RunProgram, which hands back an exit code and so returns
        // too late: the signal has to arrive while the child is still held.
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(PHOTONWALK_PROGRAM), Arguments(writer, path));
        // The process id is 0 until the child runs, and kill with 0 would signal the test's own
        // process group.
        ASSERT_TRUE(child.waitForStarted());
        // The temporary beside the old file is there: the write has begun and is held.
        QDeadlineTimer patience(60000);
        // Looks again every 10 ms. Waiting on the child also keeps its state up to date, as no
        // event loop runs here; a child that ends early stops the loop at once instead of using up
        // the minute.
        while (Entries(folder.path()).size() < 2 && !patience.hasExpired() && child.state() == QProcess::Running)
            child.waitForFinished(10);
        ASSERT_EQ(Entries(folder.path()).size(), 2) << child.readAllStandardError().constData();
        ::kill(static_cast<pid_t>(child.processId()), signal);
        ASSERT_TRUE(child.waitForFinished(60000));
        // On Unix QProcess reports a child ended by a signal as CrashExit, with the signal's
        // number as exit code, such as 15 for SIGTERM. A program that tidied up and then called
        // exit would show NormalExit and fail here.
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(child.exitCode(), signal) << "ended by the signal itself";
        EXPECT_EQ(Contents(path), kOld);
        EXPECT_EQ(Entries(folder.path()), QStringList{file}) << "no temporary left";
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, CommandWritersTest, ::testing::ValuesIn(kCommandWriters),
                         [](const ::testing::TestParamInfo<CommandWriter>& info) { return std::string(info.param.name); });

// The tester's own steps on a real file system: write, fill the disk, write again. A private mount
// namespace keeps the mount from everyone else and removes it with the shell.
TEST(FullDisk, OnARealFullTmpfsTheOldFilesStay)
{
    // The results lie outside the mount: they can still be written when the tmpfs is full, and
    // they remain when it vanishes with the shell.
    QTemporaryDir mountPoint, results;
    // $1 is the program, $2 the mount point and $3 the results folder. A refused mount exits 0
    // without the "mounted" marker, while trouble with the first, good saves exits 1. The two
    // saves on the full disk are followed by ";" so that their exit codes are noted and the script
    // goes on. "ls -A" lists hidden names too, so a hidden temporary would be seen.
    const char* script = R"(
        mount -t tmpfs -o size=64k photonwalk-test "$2" 2>"$3/mount" || exit 0
        touch "$3/mounted"
        cd "$2" || exit 1
        "$1" --study --angles 0:1:1 --csv good.csv && "$1" --render picture.svg --start 200,300 --end 450,500 || exit 1
        cp good.csv "$3/before.csv" && cp picture.svg "$3/before.svg"
        dd if=/dev/zero of=fill bs=1k 2>/dev/null
        "$1" --study --angles 0:1:1 --csv good.csv 2>"$3/csv.err"; echo $? >"$3/csv.rc"
        "$1" --render picture.svg --kind scatter --start 200,300 --end 450,500 2>"$3/svg.err"; echo $? >"$3/svg.rc"
        ls -A >"$3/entries"
        cp good.csv "$3/after.csv" && cp picture.svg "$3/after.svg"
    )";
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    shell.setProcessEnvironment(environment);
    // The "sh" after the script fills $0, which makes the program $1.
    shell.start(QStringLiteral("unshare"), {"--mount", "--propagation", "private", "sh", "-c", script, "sh",
                                            PHOTONWALK_PROGRAM, mountPoint.path(), results.path()});
    if (!shell.waitForStarted())
        GTEST_SKIP() << "unshare cannot be started here: " << shell.errorString().toStdString();
    ASSERT_TRUE(shell.waitForFinished(120000));
    // Asked before the exit code, because unshare without the needed rights also ends with an
    // error, and that is a reason to skip, not to fail.
    if (!QFile::exists(results.filePath("mounted")))
        GTEST_SKIP() << "no tmpfs could be mounted here: " << shell.readAllStandardError().constData()
                     << Contents(results.filePath("mount")).constData();
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().constData();
    for (const char* output : {"csv", "svg"}) {
        SCOPED_TRACE(output);
        const QString name = QString::fromLatin1(output);
        EXPECT_EQ(Contents(results.filePath(name + ".rc")).trimmed(), "1");
        EXPECT_TRUE(QString::fromUtf8(Contents(results.filePath(name + ".err"))).contains(Reason(ENOSPC)));
        EXPECT_EQ(Contents(results.filePath("after." + name)), Contents(results.filePath("before." + name)));
    }
    EXPECT_EQ(Contents(results.filePath("entries")), "fill\ngood.csv\npicture.svg\n") << "no partial files";
}
