// The window under a thread limit: it shows and closes as usual, or says in one line that it cannot
// start and ends with 1; it never waits for a thread that was never made. (Under ulimit -v Qt's own
// window icon code may write through a picture it could not allocate, now and then, by the layout
// of memory: no case here depends on that.)
#include "E2eConfig.h"
#include "ProgramTest.h"

#include <QProcessEnvironment>

namespace e2e {
namespace {

struct Limit {
    const char* what;
    const char* variable; // of the thread-failure library
    const char* value;
    bool mayShow, mayRefuse;
};

const Limit kLimits[] = {
    {"no thread may be made", "PHOTONWALK_MAX_LIVE_THREADS", "0", false, true},
    {"two threads at most", "PHOTONWALK_MAX_LIVE_THREADS", "2", false, true},
    {"three threads at most", "PHOTONWALK_MAX_LIVE_THREADS", "3", true, false},
    {"six threads at most", "PHOTONWALK_MAX_LIVE_THREADS", "6", true, false},
    {"threads refused from the first", "PHOTONWALK_FAIL_THREAD_FROM", "1", false, true},
    {"threads refused from the third", "PHOTONWALK_FAIL_THREAD_FROM", "3", true, true},
    {"threads refused from the sixth", "PHOTONWALK_FAIL_THREAD_FROM", "6", true, true},
};

class WindowLimitsTest : public ProgramTest {};

TEST_F(WindowLimitsTest, TheWindowShowsOrTheProgramSaysItCannotStart)
{
    if (kSanitized)
        GTEST_SKIP() << "the address sanitizer makes threads of its own";
    for (const Limit& limit : kLimits) {
        SCOPED_TRACE(limit.what);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PHOTONWALK_E2E_THREAD_FAILURE));
        environment.insert(QString::fromLatin1(limit.variable), QString::fromLatin1(limit.value));
        program = desktop.Launch(ProgramPath(), {}, &environment);
        ASSERT_TRUE(program->Started()) << program->StartError().toStdString();
        // Whichever comes first: the window, or the end of the process. The bound only ends a hang.
        std::optional<WindowId> shown;
        bool ended = false;
        for (int poll = 0; poll < 600 && !shown && !ended; ++poll) {
            ended = program->WaitForExit(50ms);
            if (!ended)
                if (const auto windows = desktop.ViewableWindows(kMainTitle); !windows.empty())
                    shown = windows.front();
        }
        ASSERT_TRUE(shown || ended) << "neither a window nor an end: " << program->Stderr().constData();
        if (shown) {
            EXPECT_TRUE(limit.mayShow) << "shown";
            desktop.RequestClose(*shown);
            const auto box = WaitForMessageBox(); // the question whether to quit
            ASSERT_TRUE(box) << program->Stderr().constData();
            ASSERT_TRUE(AnswerMessageBox(*box));
            ASSERT_TRUE(program->WaitForExit(30s)) << "still running after its window was closed";
            EXPECT_TRUE(program->ExitedNormally());
            EXPECT_EQ(program->ExitCode(), 0) << program->Stderr().constData();
            continue;
        }
        EXPECT_TRUE(limit.mayRefuse) << "ended: " << program->Stderr().constData();
        EXPECT_TRUE(program->ExitedNormally()) << "died: " << program->Stderr().constData();
        EXPECT_EQ(program->ExitCode(), 1);
        const QByteArray said = program->Stderr();
        EXPECT_TRUE(said.contains("Photonwalk cannot start: the system allows it no thread to draw with.")) << said.constData();
    }
}

} // namespace
} // namespace e2e
