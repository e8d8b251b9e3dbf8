// The main window among the window manager's: its whole frame centred on the screen, kept within
// the screen when the window would be larger, and the program's icon offered for the title bar and
// the task bar.
#include "E2eConfig.h"
#include "ProgramTest.h"

#include <algorithm>

namespace e2e {
namespace {

TEST_F(ProgramTest, TheWholeFrameStandsInTheMiddleOfTheScreen)
{
    ASSERT_TRUE(LaunchAndWaitForWindow());
    const QRect screen = desktop.ScreenRect();
    QRect frame;
    const auto off = [&] {
        frame = desktop.FrameRect(window);
        return frame.center() - screen.center();
    };
    // Centred once the window manager has framed the window; then it stays there.
    const bool centred = WaitUntil(kSanitized ? 20s : 10s, [&] { return off().manhattanLength() <= 1; });
    EXPECT_TRUE(centred) << "frame at " << frame.x() << "," << frame.y() << " size " << frame.width() << "x"
                         << frame.height() << ", off the centre by " << off().x() << "," << off().y();
    const QRect client = desktop.ClientRect(window);
    EXPECT_GT(client.top() - frame.top(), 8) << "a title bar is part of the frame";
    EXPECT_LE(off().manhattanLength(), 1) << "the frame moved on";
}

TEST_F(ProgramTest, AWindowThatWouldBeLargerThanTheScreenOpensWithinIt)
{
    // At twice the scale the window at 100 % would be 2000 x 1490 or more screen pixels on a 1280 x 1024 screen.
    QProcessEnvironment doubled;
    doubled.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    program = desktop.Launch(ProgramPath(), {}, &doubled);
    ASSERT_TRUE(program->Started()) << program->StartError().toStdString();
    const auto found = desktop.WaitForWindow(kMainTitle, kSanitized ? 30s : 15s);
    ASSERT_TRUE(found) << "no window; standard error: " << program->Stderr().constData();
    window = *found;
    const QRect screen = desktop.ScreenRect();
    QRect frame;
    // Maximised: the frame, title bar included, covers the screen and goes no further.
    const bool within = WaitUntil(kSanitized ? 20s : 10s, [&] {
        frame = desktop.FrameRect(window);
        return frame.size() != desktop.WindowSize(window) && screen.contains(frame) &&
               frame.width() >= screen.width() - 2 && frame.height() >= screen.height() - 2;
    });
    EXPECT_TRUE(within) << "frame at " << frame.x() << "," << frame.y() << " size " << frame.width() << "x"
                        << frame.height();
}

TEST_F(ProgramTest, TheWindowOffersTheProgramsIconAtEverySizeOfTheDesktopEntry)
{
    ASSERT_TRUE(LaunchAndWaitForWindow());
    std::vector<QSize> sizes = desktop.IconSizes(window);
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (std::vector<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
}

} // namespace
} // namespace e2e
