// The program's modes under a thread limit and a memory limit: each ends, well within a watchdog,
// with what it was asked for written or with one line saying why not (exit 1), never hanging on a
// thread that was never made and never ending with an uncaught exception.
#include "tests/support/ProgramRun.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

struct Mode {
    const char* name;
    QStringList arguments;
    const char* output; // the file it writes
};

const Mode kModes[] = {
    {"--render", {"--render", "out.png"}, "out.png"},
    {"--report", {"--render", "out.png", "--report", "report.json"}, "report.json"},
    {"--study", {"--study", "--angles", "0:20:10", "--csv", "study.csv"}, "study.csv"},
    {"--save-scene", {"--save-scene", "scene.png"}, "scene.png"},
};

struct Limited {
    int exitCode = -1; // -1: crashed, or killed by the watchdog
    bool finished = false;
    QString err;
    bool wrote = false;
};

// The real program in a fresh folder, with `environment` added and its address space limited to
// `addressKilobytes` (0: unlimited), as `ulimit -v` would. The watchdog only ends a hang.
Limited RunLimited(const Mode& mode, const QProcessEnvironment& extra, rlim_t addressKilobytes = 0)
{
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    QProcess process;
    process.setProcessEnvironment(ProgramEnvironment(extra));
    process.setWorkingDirectory(folder.path());
    if (addressKilobytes > 0)
        process.setChildProcessModifier([addressKilobytes] {
            const rlimit limit{addressKilobytes * 1024, addressKilobytes * 1024};
            setrlimit(RLIMIT_AS, &limit);
        });
    process.start(QStringLiteral(PHOTONWALK_PROGRAM), mode.arguments);
    Limited run;
    run.finished = process.waitForFinished(60000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    if (run.finished && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.err = QString::fromUtf8(process.readAllStandardError());
    run.wrote = QFileInfo(QDir(folder.path()).filePath(QLatin1String(mode.output))).size() > 0;
    return run;
}

QProcessEnvironment Threads(const char* variable, const char* value)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PHOTONWALK_THREAD_FAILURE));
    if (UnderAddressSanitizer())
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0"));
    environment.insert(QString::fromLatin1(variable), QString::fromLatin1(value));
    return environment;
}

const char kNoThread[] = "Photonwalk cannot start: the system allows it no thread to draw with.";

// Ended, and either did its work or said in one line that it could not, having written nothing.
// `reason` in English, or its Japanese, which a message given before a language is chosen may say alone.
void ExpectDoneOrRefused(const Limited& run, const char* reason, const char* japanese)
{
    ASSERT_TRUE(run.finished) << "still running after the watchdog: " << run.err.toStdString();
    ASSERT_NE(run.exitCode, -1) << "crashed: " << run.err.toStdString();
    if (run.exitCode == 0) {
        EXPECT_TRUE(run.wrote);
        return;
    }
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String(reason), Qt::CaseInsensitive) || run.err.contains(QString::fromUtf8(japanese)))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QLatin1String("Image is empty"))) << run.err.toStdString();
    EXPECT_FALSE(run.wrote);
}

} // namespace

// As under ulimit -u: while so many threads of the program's run, no other can be made.
TEST(Limits, UnderAThreadLimitEveryModeDrawsOnTheThreadsItHasOrSaysItCannotStart)
{
    for (const Mode& mode : kModes) {
        for (const char* live : {"0", "1", "2", "3", "6"}) {
            SCOPED_TRACE(std::string(mode.name) + " with at most " + live + " threads");
            const Limited run = RunLimited(mode, Threads("PHOTONWALK_MAX_LIVE_THREADS", live));
            ASSERT_TRUE(run.finished) << "still running after the watchdog: " << run.err.toStdString();
            if (QLatin1String(live) == QLatin1String("0")) {
                EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
                EXPECT_TRUE(run.err.contains(QLatin1String(kNoThread))) << run.err.toStdString();
                EXPECT_FALSE(run.wrote);
            } else {
                EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
                EXPECT_TRUE(run.wrote);
            }
        }
    }
}

// The refusal, said before any thread or memory is left to translate with, in the language asked
// for: both with nothing chosen, the chosen one alone.
TEST(Limits, WithoutAnyThreadTheRefusalIsInTheLanguageChosen)
{
    const char* japanese = "スレッドを作れないため、Photonwalk を起動できません。";
    const struct {
        QStringList language;
        QString said, notSaid;
    } cases[] = {
        {{}, QString::fromUtf8(japanese) + u' ' + QLatin1String(kNoThread) + u'\n', {}},
        {{"--lang", "ja"}, QString::fromUtf8(japanese) + u'\n', QLatin1String(kNoThread)},
        {{"--lang", "en"}, QLatin1String(kNoThread) + u'\n', QString::fromUtf8(japanese)},
    };
    for (const auto& c : cases) {
        const Mode mode{"--render", c.language + QStringList{"--render", "out.png"}, "out.png"};
        SCOPED_TRACE(mode.arguments.join(u' ').toStdString());
        const Limited run = RunLimited(mode, Threads("PHOTONWALK_MAX_LIVE_THREADS", "0"));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(c.said)) << run.err.toStdString();
        if (!c.notSaid.isEmpty())
            EXPECT_FALSE(run.err.contains(c.notSaid)) << run.err.toStdString();
    }
}

// Every thread from the n-th on refused, wherever that falls: in the probe, while the pool's
// threads start, or later (the study's own threads, which share the work out among those that did).
TEST(Limits, AThreadRefusedAtAnyPointEndsEveryModeWithItsWorkOrOneLine)
{
    for (const Mode& mode : kModes) {
        for (const char* from : {"1", "2", "4", "5", "7", "8", "9", "12"}) {
            SCOPED_TRACE(std::string(mode.name) + ", threads refused from the " + from + "th");
            ExpectDoneOrRefused(RunLimited(mode, Threads("PHOTONWALK_FAIL_THREAD_FROM", from)), kNoThread, "スレッドを作れない");
        }
    }
}

TEST(Limits, UnderAMemoryLimitEveryModeEndsWithItsWorkOrSaysMemoryIsShort)
{
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit leaves";
    for (const Mode& mode : kModes) {
        for (const rlim_t kilobytes : {100000, 150000, 200000, 300000, 400000}) {
            SCOPED_TRACE(std::string(mode.name) + " under ulimit -v " + std::to_string(kilobytes));
            ExpectDoneOrRefused(RunLimited(mode, {}, kilobytes), "not enough memory", "メモリが足りません");
        }
    }
}

// Memory gone for good from the main thread's n-th operator new on, wherever that falls in reading
// the arguments, drawing the scene, the sweep or the writing: one line and 1, or the work.
TEST(Limits, MemoryRunningOutAnywhereEndsTheStudyAndASavedSceneWithOneLine)
{
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "the address sanitizer has an operator new of its own";
    const Mode modes[] = {kModes[2], kModes[3]};
    for (const Mode& mode : modes) {
        for (const char* from : {"700", "1000", "2000", "3000", "6000"}) {
            SCOPED_TRACE(std::string(mode.name) + ", the main thread's operator new failing from the " + from + "th call");
            QProcessEnvironment environment;
            environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PHOTONWALK_NEW_FAILURE));
            environment.insert(QStringLiteral("PHOTONWALK_FAIL_NEW_FROM"), QString::fromLatin1(from));
            ExpectDoneOrRefused(RunLimited(mode, environment), "not enough memory", "メモリが足りない");
        }
    }
}
