// The window on small screens: on a 1024 x 768 projector's within the screen, with every control
// of the strip below the picture on the screen and answering a click there; on a 1600-pixel screen
// at three times the scale, the strip's right end within reach.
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

// Pixels of the logo's grey, at the strip's right end.
int LogoPixels(const QImage& client)
{
    int count = 0;
    const QImage rows = client.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rows.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rows.constScanLine(y));
        for (int x = 0; x < rows.width(); ++x)
            count += (row[x] & 0xFFFFFF) == 0x868686;
    }
    return count;
}

TEST_F(ProgramTest, AtThreeTimesTheScaleOnA1600PixelScreenTheStripsRightEndCanBeScrolledTo)
{
    Desktop scaled;
    scaled.SetScreenSize({1600, 1200});
    ASSERT_TRUE(scaled.Start()) << scaled.Problem().toStdString();
    QProcessEnvironment tripled;
    tripled.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("3"));
    program = scaled.Launch(ProgramPath(), {}, &tripled);
    ASSERT_TRUE(program->Started()) << program->StartError().toStdString();
    const auto found = scaled.WaitForWindow(kMainTitle, kSanitized ? 30s : 15s);
    ASSERT_TRUE(found) << "no window; standard error: " << program->Stderr().constData();
    const WindowId shown = *found;
    const QRect screen = scaled.ScreenRect();
    QRect frame;
    const bool within = WaitUntil(kSanitized ? 30s : 15s, [&] {
        frame = scaled.FrameRect(shown);
        return frame.size() != scaled.WindowSize(shown) && screen.contains(frame) && frame.height() >= screen.height() - 3;
    });
    ASSERT_TRUE(within) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // 533 pixels of the scale across: the logo, from 832 to 932, lies beyond the window's right edge.
    const QImage first = scaled.Grab(shown);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(LogoPixels(first), 0);
    // Turning the wheel sideways over the window scrolls the strip's right end into view.
    const QPoint middle(first.width() / 2, first.height() / 2);
    for (int turn = 0; turn < 16; ++turn)
        ASSERT_TRUE(scaled.Click(shown, middle, 7));
    // The logo is 100 x 35 at three times the scale; its grey makes most of it.
    const QImage scrolled = scaled.WaitFor(shown, [](const QImage& now) { return LogoPixels(now) > 300 * 105 / 2; },
                                           kSanitized ? 20s : 10s);
    EXPECT_FALSE(scrolled.isNull()) << "the logo did not come into view";
    program.reset();
}

} // namespace
} // namespace e2e
