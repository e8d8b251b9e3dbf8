// 解析 > 星の光… in the real program: the angle typed into its dialog, the starlight drawn as --render
// draws it, and undo taking it back.
#include "E2eConfig.h"
#include "Expectations.h"
#include "ProgramTest.h"
#include "kernel/study/Starlight.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The pens' colours as the screen shows them.
constexpr QRgb kStarMain = 0xE00000;
constexpr QRgb kStarFan = 0xAAD2FF;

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
    EXPECT_GT(CountColour(drawn, kStarFan), 1000) << "its fans";
    const QImage rendered = RenderedWithoutDisplay({"--starlight", "3.5,2"});
    ASSERT_FALSE(rendered.isNull());
    EXPECT_TRUE(SameScene(rendered, drawn)) << "the window's starlight is not the rendered one";

    ASSERT_TRUE(desktop.Activate(window));
    ASSERT_TRUE(desktop.Key(QStringLiteral("ctrl+z")));
    const QImage undone = desktop.WaitFor(window, [](const QImage& shot) { return CountColour(shot, kStarMain) == 0; },
                                          kSanitized ? 20s : 10s);
    ASSERT_FALSE(undone.isNull()) << "undo leaves the starlight drawn";
    EXPECT_EQ(CountColour(undone, kStarFan), 0);
}

} // namespace
} // namespace e2e
