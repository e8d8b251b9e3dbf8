// Opening a scene from the command line in the real program: the window is named after it, shows
// its baffles, and a ray stops at one of them.
#include "E2eConfig.h"
#include "Expectations.h"
#include "ProgramTest.h"

namespace e2e {
namespace {

// The baffles of the sample baffles.png, corners included.
const QRect kBaffles[] = {QRect(QPoint(260, 236), QPoint(262, 255)), QRect(QPoint(260, 463), QPoint(262, 474)),
                          QRect(QPoint(560, 236), QPoint(562, 255)), QRect(QPoint(560, 463), QPoint(562, 474)),
                          QRect(QPoint(760, 236), QPoint(762, 255)), QRect(QPoint(760, 463), QPoint(762, 474))};

TEST_F(ProgramTest, AFileOnTheCommandLineIsTheSceneAndItsBaffleStopsARay)
{
    const QString file = QStringLiteral(PHOTONWALK_E2E_SAMPLES "/baffles.png");
    ASSERT_TRUE(LaunchAndWaitForWindow(nullptr, {file}, QStringLiteral("Photonwalk - baffles.png")));
    const QImage shot = desktop.Grab(window);
    for (const QRect& baffle : kBaffles)
        for (int y = baffle.top(); y <= baffle.bottom(); ++y)
            for (int x = baffle.left(); x <= baffle.right(); ++x)
                ASSERT_EQ(ColourAt(shot, x, y), 0u) << "baffle pixel (" << x << "," << y << ")";
    // Beside each baffle the tube is as the built-in telescope's.
    EXPECT_EQ(ColourAt(shot, 600, 245), ColourAt(shot, 600, 300));
    EXPECT_NE(ColourAt(shot, 600, 245), 0u);

    // From inside the tube towards the top right: the ray meets the middle upper baffle at about (560, 250).
    ASSERT_FALSE(ClickAndWait({420, 300}, kSceneRect).isNull());
    ASSERT_TRUE(desktop.Click(window, {700, 200}));
    const QImage drawn = WaitForRed();
    ASSERT_FALSE(drawn.isNull()) << "no ray was drawn";
    EXPECT_GT(CountColour(drawn, kRed, QRect(QPoint(430, 255), QPoint(555, 295))), 50) << "the ray up to the baffle";
    EXPECT_EQ(CountColour(drawn, kRed, QRect(QPoint(566, 150), QPoint(999, 700))), 0) << "nothing red beyond it";
}

TEST_F(ProgramTest, ABaffleDrawnInTheEditorStopsARay)
{
    ASSERT_TRUE(LaunchAndWaitForWindow());
    ASSERT_TRUE(desktop.Activate(window));
    // The bare E key leaves the mode alone: had it turned it on, Ctrl+E would turn it off again and
    // the drag below would paint nothing.
    ASSERT_TRUE(desktop.Key(QStringLiteral("e")));
    ASSERT_TRUE(desktop.Key(QStringLiteral("ctrl+e"))); // 編集 > シーンを編集, painting walls at first
    const QImage before = desktop.Grab(window);
    ASSERT_TRUE(desktop.Drag(window, {600, 240}, {603, 300}));
    const QImage painted = desktop.WaitForChange(window, before, QRect(590, 230, 30, 80), kSanitized ? 20s : 10s);
    ASSERT_FALSE(painted.isNull()) << "the drag painted nothing";
    for (int y = 240; y <= 300; ++y)
        for (int x = 600; x <= 603; ++x)
            ASSERT_EQ(ColourAt(painted, x, y), 0u) << "(" << x << "," << y << ")";
    EXPECT_NE(ColourAt(painted, 605, 270), 0u) << "only the dragged rectangle";

    ASSERT_TRUE(desktop.Key(QStringLiteral("ctrl+e")));
    ASSERT_FALSE(ClickAndWait({420, 280}, kSceneRect).isNull());
    ASSERT_TRUE(desktop.Click(window, {900, 270}));
    const QImage drawn = WaitForRed();
    ASSERT_FALSE(drawn.isNull()) << "no ray was drawn";
    EXPECT_GT(CountColour(drawn, kRed, QRect(QPoint(430, 270), QPoint(595, 285))), 50) << "the ray up to the baffle";
    EXPECT_EQ(CountColour(drawn, kRed, QRect(QPoint(606, 0), QPoint(999, 699))), 0) << "nothing red beyond it";
}

} // namespace
} // namespace e2e
