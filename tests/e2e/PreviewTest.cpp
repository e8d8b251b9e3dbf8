// The aim preview in the real program on a real X server: the rays follow the pointer before any
// press, and the press then draws what --render draws for the same press.
#include "E2eConfig.h"
#include "Expectations.h"
#include "ProgramTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

TEST_F(ProgramTest, ThePreviewFollowsThePointerAndThePressDrawsWhatRenderDraws)
{
    ASSERT_TRUE(LaunchAndWaitForWindow(nullptr, {"--preview"}));
    ASSERT_FALSE(ClickAndWait(controls::kScatter, controls::kKindGroup).isNull());
    ASSERT_FALSE(ClickAndWait(QPoint(200, 300), kSceneRect).isNull()) << "the start press whitens free space";

    const QPoint screen = desktop.ClientRect(window).topLeft() + QPoint(0, panelTop);
    const QImage before = desktop.Grab(window);
    ASSERT_TRUE(desktop.MovePointer(screen + QPoint(450, 500)));
    const QImage previewed = desktop.WaitForChange(window, before, kSceneRect, kSanitized ? 20s : 10s);
    ASSERT_FALSE(previewed.isNull()) << "nothing followed the pointer";
    desktop.Screenshot(window, QStringLiteral("previewed"));
    EXPECT_GT(CountColour(previewed, kPreviewOnWhite), 5000) << "the fan's preview";
    EXPECT_GT(CountColour(previewed, kPreviewEdge), 1000) << "its dark edge";
    EXPECT_GT(CountColour(previewed, kStartOnWhite), 8) << "the start's cross";
    EXPECT_EQ(CountColour(previewed, kRed), 0) << "nothing is drawn by a move";
    EXPECT_EQ(CountColour(previewed, kBlue), 0);

    // Moved on, the preview follows: another aim, other pixels.
    ASSERT_TRUE(desktop.MovePointer(screen + QPoint(600, 450)));
    const QImage moved = desktop.WaitForChange(window, previewed, kSceneRect, kSanitized ? 20s : 10s);
    ASSERT_FALSE(moved.isNull()) << "the preview stayed behind";
    EXPECT_GT(CountColour(moved, kPreviewOnWhite), 1000);

    // The press draws its rays in their own colours, the preview gone, as --render draws them.
    const QImage drawn = ClickAndWait(QPoint(600, 450), kSceneRect);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(CountColour(drawn, kPreviewOnWhite), 0);
    EXPECT_EQ(CountColour(drawn, kPreviewEdge), 0);
    const QImage rendered = RenderedWithoutDisplay({"--kind", "scatter", "--start", "200,300", "--end", "600,450"});
    ASSERT_FALSE(rendered.isNull());
    EXPECT_TRUE(SameScene(rendered, drawn)) << "the window's drawing is not the rendered one";
}

} // namespace
} // namespace e2e
