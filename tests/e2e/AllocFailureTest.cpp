// The scene plane's allocation failing in the real program: started under an address-space limit
// tight enough that the window is built but the plane's columns are not, photonwalk says so on
// standard output and in a message box, and ends with a non-zero code.
#include "E2eConfig.h"
#include "ProgramTest.h"

#include <QThread>
#include <cstdio>
#include <sstream>

namespace e2e {
namespace {

constexpr rlim_t kKiB = 1024;
constexpr rlim_t kMiB = 1024 * kKiB;

enum class Outcome {
    FailedEarlier, // Qt or the loader gave up before the plane: no report, no window
    PlaneFailed,   // the plane's report on standard output
    Started,       // past the plane: the 1000 x 745 main window was created
    Hung,          // none of these in time: stuck before the plane (Qt without its threads)
};

const char* Name(Outcome outcome)
{
    switch (outcome) {
    case Outcome::FailedEarlier: return "failed before the plane";
    case Outcome::PlaneFailed: return "plane failed";
    case Outcome::Started: return "started";
    case Outcome::Hung: return "hung";
    }
    return "?";
}

struct LimitedRun {
    rlim_t limit = 0;
    Outcome outcome = Outcome::Hung;
    bool boxShown = false;
    int boxLines = 0;
    bool exited = false;
    bool exitedNormally = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class AllocFailureTest : public ProgramTest {
protected:
    LimitedRun RunUnder(rlim_t limit)
    {
        LimitedRun run;
        run.limit = limit;
        desktop.WatchTopLevelWindows();
        // One malloc arena: otherwise how much address space a run takes depends on which thread
        // allocates first, and the limit that lands between the window and the plane moves about.
        QProcessEnvironment oneArena;
        oneArena.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("1"));
        auto child = desktop.Launch(ProgramPath(), limit, &oneArena);
        if (!child->Started())
            return run;
        const auto until = std::chrono::steady_clock::now() + 8s;
        while (std::chrono::steady_clock::now() < until) {
            if (child->Stdout().contains("Alloc Error")) {
                run.outcome = Outcome::PlaneFailed;
                break;
            }
            // The main window: the panel's 1000 x 745 and the menu bar above it.
            if (desktop.TopLevelWindowCreated(QSize(1000, 745))) {
                run.outcome = Outcome::Started;
                break;
            }
            if (!child->Running()) {
                run.outcome = child->Stdout().contains("Alloc Error") ? Outcome::PlaneFailed : Outcome::FailedEarlier;
                break;
            }
            QThread::msleep(5);
        }
        if (run.outcome == Outcome::PlaneFailed) {
            // The message box, or the end of a program that could not make one.
            std::optional<WindowId> box;
            while (std::chrono::steady_clock::now() < until && !box && child->Running()) {
                const auto found = desktop.ViewableWindows(kBoxTitle);
                if (!found.empty())
                    box = found.front();
                else
                    QThread::msleep(5);
            }
            if (box) {
                run.boxShown = true;
                QThread::msleep(100); // let it paint before the screenshot
                run.boxLines = TextLines(desktop.Screenshot(*box, QStringLiteral("alloc-error-%1").arg(limit)));
                AnswerMessageBox(*box);
            }
        }
        if (run.outcome == Outcome::PlaneFailed || run.outcome == Outcome::FailedEarlier) {
            run.exited = child->WaitForExit(10s);
            run.exitedNormally = run.exited && child->ExitedNormally();
            run.exitCode = child->ExitCode();
        }
        run.out = child->Stdout();
        run.err = child->Stderr();
        return run;
    }
};

std::string Describe(const LimitedRun& run)
{
    std::ostringstream text;
    text << run.limit / kKiB << " KiB: " << Name(run.outcome);
    if (run.outcome == Outcome::PlaneFailed)
        text << (run.boxShown ? ", message box shown" : ", no message box");
    if (run.exited)
        text << (run.exitedNormally ? ", exit code " : ", killed by signal ") << run.exitCode;
    const QList<QByteArray> lines = run.err.trimmed().split('\n');
    if (run.outcome != Outcome::Started && !lines.isEmpty() && !lines.last().isEmpty())
        text << "; stderr ends: " << lines.last().left(160).constData();
    return text.str();
}

TEST_F(AllocFailureTest, TooLittleMemoryForThePlaneIsReportedAndEndsNonZero)
{
    if (kSanitized)
        GTEST_SKIP() << "the address sanitizer reserves terabytes of address space, so no address-space limit "
                        "can separate the window from the plane";

    // Bisect the limit between one under which Qt cannot even start and one under which the
    // program starts normally, until a run fails at the plane with its message box shown. A run
    // that fails at the plane but cannot make the box needs a little more room.
    rlim_t low = 16 * kMiB, high = 2048 * kMiB;
    std::vector<std::string> log;
    const LimitedRun roomy = RunUnder(high);
    log.push_back(Describe(roomy));
    ASSERT_EQ(roomy.outcome, Outcome::Started) << log.back();
    std::optional<LimitedRun> found;
    while (high - low > 16 * kKiB && !found) {
        const rlim_t middle = (low + (high - low) / 2) & ~(4 * kKiB - 1);
        const LimitedRun run = RunUnder(middle);
        log.push_back(Describe(run));
        if (run.outcome == Outcome::PlaneFailed && run.boxShown)
            found = run;
        else if (run.outcome == Outcome::Started)
            high = middle;
        else
            low = middle;
    }
    std::string history;
    for (const std::string& line : log)
        history += "\n  " + line;
    std::printf("[ limits ] address-space limits tried:%s\n", history.c_str());

    ASSERT_TRUE(found) << "no limit lets the window be built but not the plane, with its message box shown:"
                       << history;
    EXPECT_EQ(found->out.toStdString(), "Alloc Error  !!\n");
    EXPECT_GE(found->boxLines, 1) << "the message box shows no text";
    ASSERT_TRUE(found->exited) << "photonwalk still runs after its start-up message was answered";
    EXPECT_TRUE(found->exitedNormally) << "photonwalk died instead of ending: " << found->err.constData();
    EXPECT_NE(found->exitCode, 0);
}

} // namespace
} // namespace e2e
