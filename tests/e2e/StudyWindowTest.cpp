// The study window in the real program under a real window manager: on a 1920 x 1080 screen one
// window beside the main one, kept above it; on a 1024 x 768 projector's, inside the main window.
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

// The program on a screen of `size` of its own; its main window, once it has one.
std::optional<WindowId> LaunchOn(Desktop& screen, QSize size, std::unique_ptr<ChildProcess>& program)
{
    screen.SetScreenSize(size);
    if (!screen.Start()) {
        ADD_FAILURE() << screen.Problem().toStdString();
        return std::nullopt;
    }
    program = screen.Launch(ProgramPath());
    if (!program->Started()) {
        ADD_FAILURE() << program->StartError().toStdString();
        return std::nullopt;
    }
    return screen.WaitForWindow(kMainTitle, kSanitized ? 30s : 15s);
}

TEST_F(ProgramTest, TheStudyWindowIsOneBesideTheMainWindowAndStaysAboveIt)
{
    Desktop wide;
    const auto main = LaunchOn(wide, {1920, 1080}, program);
    ASSERT_TRUE(main) << "no window";
    const WindowId shown = *main;
    ASSERT_TRUE(OpenStudyFromTheMenu(wide, shown));
    const auto study = wide.WaitForWindow(kStudyTitle, kSanitized ? 20s : 10s);
    ASSERT_TRUE(study) << "no study window";
    EXPECT_EQ(wide.TransientFor(*study), shown) << "the window manager is not told whose it is";
    // The window asks to come forward once shown; until it has, that request could still take the
    // focus back from the main window below.
    ASSERT_TRUE(WaitUntil(kSanitized ? 20s : 10s, [&] { return wide.ActiveWindow() == *study; })) << "the study window does not come forward";

    // The main window in front, as a click on it brings it: the study window stays over it.
    ASSERT_TRUE(wide.Activate(shown));
    ASSERT_TRUE(WaitUntil(kSanitized ? 20s : 10s, [&] { return wide.ActiveWindow() == shown; }));
    EXPECT_TRUE(wide.StackedAbove(*study, shown));
    wide.Screenshot(shown, QStringLiteral("main-active"));

    // The menu again: the same window comes forward, no second one.
    ASSERT_TRUE(OpenStudyFromTheMenu(wide, shown));
    ASSERT_TRUE(WaitUntil(kSanitized ? 20s : 10s, [&] {
        const WindowId active = wide.ActiveWindow();
        return active != shown && active != 0;
    })) << "nothing came forward";
    EXPECT_EQ(wide.ActiveWindow(), *study);
    EXPECT_EQ(wide.ViewableWindows(kStudyTitle), std::vector<WindowId>{*study});

    // Side by side on the screen, the main window moved aside to make room: neither covers the other.
    const QRect screen = wide.ScreenRect();
    ASSERT_TRUE(WaitUntil(kSanitized ? 20s : 10s, [&] {
        return !wide.FrameRect(*study).intersects(wide.FrameRect(shown)) && screen.contains(wide.FrameRect(*study)) &&
               screen.contains(wide.FrameRect(shown));
    })) << "main " << wide.FrameRect(shown).x() << "," << wide.FrameRect(shown).y() << " study "
        << wide.FrameRect(*study).x() << "," << wide.FrameRect(*study).y();
    EXPECT_GT(wide.FrameRect(*study).left(), wide.FrameRect(shown).right()) << "on the right";
    wide.Screenshot(shown, QStringLiteral("study-beside-1920"));
    program.reset();
}

// On the projector the main window fills the screen: the study opens in a tab inside it, below
// its menu bar, and no window of its own covers anything.
TEST_F(ProgramTest, OnAProjectorTheStudyOpensInsideTheMainWindowBelowItsMenus)
{
    Desktop projector;
    const auto main = LaunchOn(projector, {1024, 768}, program);
    ASSERT_TRUE(main) << "no window";
    const WindowId shown = *main;
    const QRect screen = projector.ScreenRect();
    ASSERT_TRUE(WaitUntil(kSanitized ? 30s : 15s, [&] {
        const QRect frame = projector.FrameRect(shown);
        return screen.contains(frame) && frame.height() >= screen.height() - 2;
    })) << "not maximised";
    const QRect frame = projector.FrameRect(shown);
    // The menu bar's rows, and the rows below them where the tabs come.
    constexpr int kMenuRows = 18;
    const QRect menus(0, 0, frame.width() - 2, kMenuRows);
    const QRect belowMenus(0, kMenuRows + 8, frame.width() - 2, 40);
    // The window as painted: its menu bar drawn (not the black of a window not yet painted) and
    // the same in two grabs running.
    QImage before;
    ASSERT_TRUE(WaitUntil(kSanitized ? 30s : 15s, [&] {
        const QImage grab = projector.Grab(shown);
        if (grab.isNull())
            return false;
        const QImage bar = grab.copy(menus).convertToFormat(QImage::Format_RGB32);
        bool painted = false;
        for (int x = 0; x < bar.width() && !painted; ++x)
            painted = (bar.pixel(x, kMenuRows / 2) & 0xFFFFFF) != 0;
        const bool settled = painted && !before.isNull() && bar == before.copy(menus).convertToFormat(QImage::Format_RGB32);
        before = grab;
        return settled;
    })) << "the window is not painted";

    ASSERT_TRUE(OpenStudyFromTheMenu(projector, shown));
    const QImage after = projector.WaitForChange(shown, before, belowMenus, kSanitized ? 20s : 10s);
    ASSERT_FALSE(after.isNull()) << "the window did not change below its menus";
    // The window shows the study until its picture's tab is chosen; give a separate window the time
    // the main window took to show the tab to appear, then look for one.
    ASSERT_TRUE(WaitUntil(kSanitized ? 20s : 10s, [&] { return projector.ActiveWindow() == shown; }));
    EXPECT_TRUE(projector.ViewableWindows(kStudyTitle).empty()) << "a window of its own";
    // The menu bar as it was once the menu has closed: nothing lies over it.
    QImage now;
    EXPECT_TRUE(WaitUntil(kSanitized ? 20s : 10s, [&] {
        now = projector.Grab(shown);
        return now.copy(menus).convertToFormat(QImage::Format_RGB32) == before.copy(menus).convertToFormat(QImage::Format_RGB32);
    })) << "the menu bar is covered";
    EXPECT_EQ(projector.FrameRect(shown), frame);
    projector.Screenshot(shown, QStringLiteral("study-inside-1024"));
    program.reset();
}

} // namespace
} // namespace e2e
