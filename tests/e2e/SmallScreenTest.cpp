// The window on a 1024 x 768 screen, a projector's: within the screen, with every control of the
// strip below the picture on the screen and answering a click there.
#include "E2eConfig.h"
#include "ProgramTest.h"

#include <limits>

namespace e2e {
namespace {

constexpr int kStripTop = 700; // of the panel
constexpr int kStripRows = 45;

// Where the strip `strip` (1000 x 45, as the window shows it at 100 %) stands in `client`: the
// top row at which the fewest pixels differ, if few enough that it is the strip.
std::optional<int> StripTop(const QImage& client, const QImage& strip)
{
    if (client.width() < strip.width())
        return std::nullopt;
    const QImage rows = client.convertToFormat(QImage::Format_RGB32);
    const QImage wanted = strip.convertToFormat(QImage::Format_RGB32);
    int best = std::numeric_limits<int>::max(), bestTop = -1;
    for (int top = 0; top + wanted.height() <= rows.height(); ++top) {
        int differ = 0;
        for (int y = 0; y < wanted.height() && differ < best; ++y) {
            const auto* shown = reinterpret_cast<const QRgb*>(rows.constScanLine(top + y));
            const auto* expected = reinterpret_cast<const QRgb*>(wanted.constScanLine(y));
            for (int x = 0; x < wanted.width(); ++x)
                differ += shown[x] != expected[x];
        }
        if (differ < best) {
            best = differ;
            bestTop = top;
        }
    }
    // A focus frame may stand elsewhere; a strip cut off or missing differs in thousands.
    if (bestTop < 0 || best > wanted.width() * wanted.height() / 50)
        return std::nullopt;
    return bestTop;
}

TEST_F(ProgramTest, OnAProjectorsScreenEveryControlOfTheStripIsOnTheScreenAndAnswersAClick)
{
    // The strip as it looks at 100 % on the usual screen: what to look for on the small one.
    ASSERT_TRUE(LaunchAndWaitForWindow());
    const QImage strip = desktop.Grab(window).copy(0, kStripTop, 1000, kStripRows);
    program.reset();

    Desktop projector;
    projector.SetScreenSize({1024, 768});
    ASSERT_TRUE(projector.Start()) << projector.Problem().toStdString();
    program = projector.Launch(ProgramPath());
    ASSERT_TRUE(program->Started()) << program->StartError().toStdString();
    const auto found = projector.WaitForWindow(kMainTitle, kSanitized ? 30s : 15s);
    ASSERT_TRUE(found) << "no window; standard error: " << program->Stderr().constData();
    const WindowId shown = *found;
    const QRect screen = projector.ScreenRect();
    ASSERT_EQ(screen.size(), QSize(1024, 768));

    // Maximised within the screen, the strip found below the fitted picture.
    std::optional<int> top;
    QRect frame;
    const bool placed = WaitUntil(kSanitized ? 30s : 15s, [&] {
        frame = projector.FrameRect(shown);
        if (!screen.contains(frame) || frame.height() < screen.height() - 2)
            return false;
        top = StripTop(projector.Grab(shown), strip);
        return top.has_value();
    });
    ASSERT_TRUE(placed) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                        << (top ? "" : "; no strip in the window");
    const QPoint client = projector.ClientRect(shown).topLeft();
    // The panel's point of the strip's control as the window shows it.
    const auto inWindow = [&](QPoint panel) { return panel + QPoint(0, *top - kStripTop); };
    const auto inWindowRect = [&](QRect panel) { return panel.translated(0, *top - kStripTop); };
    // The picture stands above the strip; its lowest rows, below the tube, are free space.
    const QRect pictureBottom(0, *top - 40, 1000, 40);

    struct Control {
        const char* name;
        QRect bounds;    // on the panel
        QPoint click;    // on the panel, or in the window when `onPicture`
        QRect answers;   // what changes in the window, on the panel
        bool onPicture = false;
    };
    const Control controls[] = {
        {"scatter", {80 + 80, 720, 49, 17}, controls::kScatter, controls::kKindGroup},
        {"parallel", {80 + 144, 720, 57, 17}, controls::kParallel, controls::kKindGroup},
        {"single", {80 + 16, 720, 57, 17}, controls::kSingle, controls::kKindGroup},
        {"end point", {368 + 120, 720, 97, 12}, {368 + 120 + 48, 704 + 16 + 6}, controls::kMouseGroup},
        {"start point", {368 + 8, 720, 97, 12}, controls::kPickStart, controls::kMouseGroup},
        {"erase", {304, 712, 57, 25}, controls::kErase, {}},
        {"coordinates", {608, 704, 209, 35}, {}, {608, 704, 209, 35}, true},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        const QRect bounds = inWindowRect(c.bounds);
        EXPECT_TRUE(screen.contains(bounds.translated(client)))
            << "at " << bounds.x() + client.x() << "," << bounds.y() + client.y();
        // The erase's first use whitens the free space beneath the picture.
        const QRect answers = c.answers.isNull() ? pictureBottom : inWindowRect(c.answers);
        const QPoint at = c.onPicture ? pictureBottom.center() : inWindow(c.click);
        const QImage before = projector.Grab(shown);
        ASSERT_TRUE(projector.Click(shown, at));
        EXPECT_FALSE(projector.WaitForChange(shown, before, answers, kSanitized ? 20s : 10s).isNull())
            << "nothing changed after a click at " << at.x() << "," << at.y();
    }
    // Ended while its screen is still there.
    program.reset();
}

} // namespace
} // namespace e2e
