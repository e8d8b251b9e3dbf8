// The scene plane's allocation failing in the real program: exactly the plane's column blocks are
// made to fail by a preloaded library, everything else allocates as usual. photonwalk builds its
// window, says so on standard output and in a message box, and ends with a non-zero code; when
// not even the box can be made, it still says so on standard error and ends with that code.
#include "E2eConfig.h"
#include "ProgramTest.h"

#include <QProcessEnvironment>

namespace e2e {
namespace {

const QByteArray kRefusal = "Not enough memory to start Photonwalk.";

QProcessEnvironment Interposed(std::initializer_list<std::pair<const char*, const char*>> settings)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PHOTONWALK_E2E_PLANE_ALLOC_FAILURE));
    // The address sanitizer wants to come first; the library forwards to it, so the order is safe.
    if (kSanitized)
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0"));
    for (const auto& [name, value] : settings)
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return environment;
}

class AllocFailureTest : public ProgramTest {
protected:
    void ExpectEndedWithRefusal()
    {
        ASSERT_TRUE(program->WaitForExit(kSanitized ? 30s : 10s)) << "photonwalk still runs after refusing to start";
        EXPECT_TRUE(program->ExitedNormally()) << "photonwalk died instead of ending: " << program->Stderr().constData();
        EXPECT_NE(program->ExitCode(), 0);
        EXPECT_EQ(program->Stdout().toStdString(), "Alloc Error  !!\n");
        EXPECT_TRUE(program->Stderr().contains(kRefusal)) << program->Stderr().constData();
        EXPECT_FALSE(program->Stderr().contains("terminate")) << program->Stderr().constData();
    }
};

// Start-up asks for the plane's column shape exactly 1000 times, so failing "from the k-th"
// fails the plane and nothing else.
TEST_F(AllocFailureTest, OnlyThePlaneAsksForColumnSizedBlocks)
{
    const QProcessEnvironment counting = Interposed({{"PHOTONWALK_COUNT_COLUMNS", "1"}});
    ASSERT_TRUE(LaunchAndWaitForWindow(&counting));
    desktop.RequestClose(window);
    const auto box = WaitForMessageBox();
    ASSERT_TRUE(box);
    ASSERT_TRUE(AnswerMessageBox(*box));
    ASSERT_TRUE(program->WaitForExit(10s));
    EXPECT_EQ(program->ExitCode(), 0);
    EXPECT_TRUE(program->Stderr().contains("column-sized allocations: 1000\n")) << program->Stderr().constData();
}

class PlaneColumnFailureTest : public AllocFailureTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlaneColumnFailureTest, IsReportedInABoxAndEndsNonZero)
{
    const QProcessEnvironment failing = Interposed({{"PHOTONWALK_FAIL_COLUMN_FROM", GetParam()}});
    program = desktop.Launch(ProgramPath(), {}, &failing);
    ASSERT_TRUE(program->Started()) << program->StartError().toStdString();
    const auto box = WaitForMessageBox();
    ASSERT_TRUE(box) << program->Stderr().constData();
    EXPECT_TRUE(desktop.ViewableWindows(kMainTitle).empty()) << "the main window was shown without a plane";
    desktop.WaitFor(*box, [](const QImage& shot) { return TextLines(shot) >= 2; }, 10s);
    EXPECT_EQ(TextLines(desktop.Screenshot(*box, QStringLiteral("alloc-error"))), 2)
        << "the box should say it in Japanese and in English";
    ASSERT_TRUE(AnswerMessageBox(*box));
    ExpectEndedWithRefusal();
}

// The first column, one in the middle, and the last.
INSTANTIATE_TEST_SUITE_P(Columns, PlaneColumnFailureTest, ::testing::Values("1", "500", "1000"));

TEST_F(AllocFailureTest, WhenEvenTheBoxCannotBeMadeItStillSaysSoAndEndsNonZero)
{
    const QProcessEnvironment exhausted =
        Interposed({{"PHOTONWALK_FAIL_COLUMN_FROM", "1"}, {"PHOTONWALK_FAIL_NEW_AFTER_PLANE", "1"}});
    program = desktop.Launch(ProgramPath(), {}, &exhausted);
    ASSERT_TRUE(program->Started()) << program->StartError().toStdString();
    ExpectEndedWithRefusal();
    EXPECT_TRUE(desktop.ViewableWindows(kBoxTitle).empty());
}

// Said with no memory left, in the language asked for: both with nothing chosen, the chosen one alone.
TEST_F(AllocFailureTest, WithoutABoxTheRefusalIsInTheLanguageChosen)
{
    const QProcessEnvironment exhausted =
        Interposed({{"PHOTONWALK_FAIL_COLUMN_FROM", "1"}, {"PHOTONWALK_FAIL_NEW_AFTER_PLANE", "1"}});
    const QByteArray japanese = "メモリが足りないため、Photonwalk を起動できません。";
    const struct {
        QStringList arguments;
        QByteArray said, notSaid;
    } cases[] = {
        {{}, japanese + '\n' + kRefusal + '\n', {}},
        {{"--lang", "ja"}, japanese + '\n', kRefusal},
        {{"--lang", "en"}, kRefusal + '\n', japanese},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        program = desktop.Launch(ProgramPath(), {}, &exhausted, c.arguments);
        ASSERT_TRUE(program->Started()) << program->StartError().toStdString();
        ASSERT_TRUE(program->WaitForExit(kSanitized ? 30s : 10s));
        EXPECT_NE(program->ExitCode(), 0);
        EXPECT_TRUE(program->Stderr().contains(c.said)) << program->Stderr().constData();
        if (!c.notSaid.isEmpty())
            EXPECT_FALSE(program->Stderr().contains(c.notSaid)) << program->Stderr().constData();
    }
}

} // namespace
} // namespace e2e
