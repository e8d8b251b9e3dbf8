// 解析 > 星の光… in the real program: the angle typed into its dialog, the starlight drawn as --render
// draws it, and undo taking it back.
#include "E2eConfig.h"
#include "Expectations.h"
#include "ProgramTest.h"
#include "kernel/study/Starlight.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The first starlight's colours as the screen shows them: vermilion and its tint.
constexpr QRgb kStarMain = 0xD55E00;
constexpr QRgb kStarFan = 0xF0C7A6;

TEST_F(ProgramTest, StarlightTypedIntoItsDialogIsDrawnAsRenderDrawsItAndUndoTakesItBack)
{
    ASSERT_TRUE(LaunchAndWaitForWindow());
    // 解析 > 星の光…: the angle's field has the focus first, the rows' comes next.
    ASSERT_TRUE(FillDialogFromMenu(QStringLiteral("alt+a"), QStringLiteral("l"), QStringLiteral("星の光"), QStringLiteral("3.5"),
                                   QStringLiteral("2"), QStringLiteral("starlight-dialog")));

    const QImage drawn = desktop.WaitFor(window, [](const QImage& shot) { return CountColour(shot, kStarMain) > 1000; },
                                         kSanitized ? 20s : 10s);
    ASSERT_FALSE(drawn.isNull()) << "no starlight drawn";
    desktop.Screenshot(window, QStringLiteral("starlight"));
    // The legend in the top right corner shows the tint; the picture has none.
    const QRect legendCorner(kPlaneWidth - 200, 0, 200, 100);
    int fanPixels = 0;
    for (int y = 0; y < kPlaneHeight; ++y)
        for (int x = 0; x < kPlaneWidth; ++x)
            fanPixels += ColourAt(drawn, x, y) == kStarFan && !legendCorner.contains(x, y);
    EXPECT_EQ(fanPixels, 0) << "the window starts with the single kind: no fans";
    const QImage rendered = RenderedWithoutDisplay({"--starlight", "3.5,2"});
    ASSERT_FALSE(rendered.isNull());
    // The same picture but for the legend over its top right corner, which no render holds.
    QRect differing;
    for (int y = 0; y < kPlaneHeight; ++y)
        for (int x = 0; x < kPlaneWidth; ++x)
            if (ColourAt(rendered, x, y) != ColourAt(drawn, x, y))
                differing |= QRect(x, y, 1, 1);
    EXPECT_FALSE(differing.isEmpty()) << "the legend is shown";
    EXPECT_TRUE(legendCorner.contains(differing))
        << "the window's starlight is not the rendered one beyond the legend: " << differing.x() << "," << differing.y() << " "
        << differing.width() << "x" << differing.height();

    ASSERT_TRUE(desktop.Activate(window));
    ASSERT_TRUE(desktop.Key(QStringLiteral("ctrl+z")));
    const QImage undone = desktop.WaitFor(window, [](const QImage& shot) { return CountColour(shot, kStarMain) == 0; },
                                          kSanitized ? 20s : 10s);
    ASSERT_FALSE(undone.isNull()) << "undo leaves the starlight drawn";
    EXPECT_EQ(CountColour(undone, kStarFan), 0);
}

} // namespace
} // namespace e2e
