// Closing the window the ways a person does, through the window manager: the closing message
// comes first, and the program ends with 0 only once it has been answered.
#include "Expectations.h"
#include "ProgramTest.h"

namespace e2e {
namespace {

enum class CloseBy { AltF4, FrameCloseButton, TaskbarRequest };

class ClosingTest : public ProgramTest, public ::testing::WithParamInterface<CloseBy> {};

TEST_P(ClosingTest, ClosingMessageThenExitCodeZero)
{
    ASSERT_TRUE(LaunchAndWaitForWindow());
    switch (GetParam()) {
    case CloseBy::AltF4:
        ASSERT_TRUE(desktop.Activate(window));
        ASSERT_TRUE(desktop.Key(QStringLiteral("alt+F4")));
        break;
    case CloseBy::FrameCloseButton: {
        // The close button is the last one at the right end of the title bar.
        const QRect frame = desktop.FrameRect(window);
        const int titleBar = frame.height() - desktop.WindowSize(window).height();
        ASSERT_GT(titleBar, 8) << "no title bar above the window";
        ASSERT_TRUE(desktop.ClickScreen(QPoint(frame.right() - titleBar / 2 - 1, frame.top() + titleBar / 2)));
        break;
    }
    case CloseBy::TaskbarRequest:
        desktop.RequestClose(window);
        break;
    }

    const auto box = WaitForMessageBox();
    ASSERT_TRUE(box);
    const QImage message = desktop.Screenshot(*box, QStringLiteral("closing-message"));
    EXPECT_EQ(TextLines(message), 3) << "the closing message has three lines";
    // Centred on the 1280 x 1024 screen: the box itself, or with the frame the window manager put
    // around it.
    const QPoint centre = desktop.ClientRect(*box).center();
    const QPoint frameCentre = desktop.FrameRect(*box).center();
    EXPECT_TRUE((centre - QPoint(640, 512)).manhattanLength() <= 4 ||
                (frameCentre - QPoint(640, 512)).manhattanLength() <= 4)
        << "the box stands at " << centre.x() << "," << centre.y() << " (frame " << frameCentre.x() << ","
        << frameCentre.y() << ")";
    // Nothing closes before the message is answered.
    EXPECT_TRUE(program->Running());
    EXPECT_FALSE(desktop.ViewableWindows(kMainTitle).empty()) << "the window went before the message was answered";

    ASSERT_TRUE(AnswerMessageBox(*box));
    ASSERT_TRUE(program->WaitForExit(10s)) << "photonwalk still runs after the closing message was answered";
    EXPECT_TRUE(program->ExitedNormally()) << program->Stderr().constData();
    EXPECT_EQ(program->ExitCode(), 0) << program->Stderr().constData();
    EXPECT_TRUE(desktop.ViewableWindows(kMainTitle).empty());
}

INSTANTIATE_TEST_SUITE_P(WindowManager, ClosingTest,
                         ::testing::Values(CloseBy::AltF4, CloseBy::FrameCloseButton, CloseBy::TaskbarRequest),
                         [](const ::testing::TestParamInfo<CloseBy>& info) {
                             switch (info.param) {
                             case CloseBy::AltF4: return "AltF4";
                             case CloseBy::FrameCloseButton: return "FrameCloseButton";
                             case CloseBy::TaskbarRequest: return "TaskbarRequest";
                             }
                             return "Unknown";
                         });

} // namespace
} // namespace e2e
