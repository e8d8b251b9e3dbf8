// The study window in the real program under a real window manager: one window, kept above the main one.
#include "E2eConfig.h"
#include "ProgramTest.h"

namespace e2e {
namespace {

const QString kStudyTitle = QStringLiteral("迷光の角度特性");

// 解析 > 迷光の角度特性… from the keyboard, as a person reaches the menu.
bool OpenStudyFromTheMenu(Desktop& desktop, WindowId window)
{
    return desktop.Activate(window) && desktop.Key(QStringLiteral("alt+a")) && desktop.Key(QStringLiteral("s"));
}

TEST_F(ProgramTest, TheStudyWindowIsOneAndStaysAboveTheMainWindow)
{
    ASSERT_TRUE(LaunchAndWaitForWindow());
    ASSERT_TRUE(OpenStudyFromTheMenu(desktop, window));
    const auto study = desktop.WaitForWindow(kStudyTitle, kSanitized ? 20s : 10s);
    ASSERT_TRUE(study) << "no study window";
    EXPECT_EQ(desktop.TransientFor(*study), window) << "the window manager is not told whose it is";
    // The window asks to come forward once shown; until it has, that request could still take the
    // focus back from the main window below.
    ASSERT_TRUE(WaitUntil(kSanitized ? 20s : 10s, [&] { return desktop.ActiveWindow() == *study; })) << "the study window does not come forward";

    // The main window in front, as a click on it brings it: the study window stays over it.
    ASSERT_TRUE(desktop.Activate(window));
    ASSERT_TRUE(WaitUntil(kSanitized ? 20s : 10s, [&] { return desktop.ActiveWindow() == window; }));
    EXPECT_TRUE(desktop.StackedAbove(*study, window));
    desktop.Screenshot(window, QStringLiteral("main-active"));

    // The menu again: the same window comes forward, no second one.
    ASSERT_TRUE(OpenStudyFromTheMenu(desktop, window));
    ASSERT_TRUE(WaitUntil(kSanitized ? 20s : 10s, [&] {
        const WindowId active = desktop.ActiveWindow();
        return active != window && active != 0;
    })) << "nothing came forward";
    EXPECT_EQ(desktop.ActiveWindow(), *study);
    EXPECT_EQ(desktop.ViewableWindows(kStudyTitle), std::vector<WindowId>{*study});
}

} // namespace
} // namespace e2e
