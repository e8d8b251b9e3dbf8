// Start-up in a real X server: how soon the window is there, what it shows before and after the
// first erase, and that its Japanese captions are drawn as glyphs.
#include "E2eConfig.h"
#include "Expectations.h"
#include "ProgramTest.h"

#include <cstdio>

namespace e2e {
namespace {

bool Inked(QRgb colour) { return qGray(colour) < 110; }

int InkIn(const QImage& shot, QRect area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += Inked(shot.pixel(x, y));
    return ink;
}

struct Caption {
    const char* text;
    QRect area; // in the client area: the caption's part of its control, past any indicator
    int characters;
};

// Radio button texts start 21 pixels into the control, past the indicator.
const Caption kCaptions[] = {
    {"種類", QRect(80, 704, 40, 13), 2},
    {"単線", QRect(96 + 21, 720, 36, 17), 2},
    {"散乱", QRect(160 + 21, 720, 28, 17), 2},
    {"平行線", QRect(224 + 21, 720, 36, 17), 3},
    {"消去", QRect(306, 714, 53, 21), 2},
    {"マウス", QRect(368, 704, 50, 13), 3},
    {"始点をクリック", QRect(376 + 21, 716, 76, 16), 7},
    {"終点をクリック", QRect(488 + 21, 716, 76, 16), 7},
    {"座標", QRect(608, 704, 40, 13), 2},
    {"始点", QRect(608 + 17, 717, 30, 15), 2},
    {"終点", QRect(608 + 105, 717, 30, 15), 2},
};

// Two captions that differ in their first character only. Drawn with real glyphs, their pictures
// differ within the first character cell and agree after it; missing glyphs would all be the same
// box, and the two pictures would agree everywhere.
void ExpectOnlyFirstGlyphDiffers(const QImage& shot, const Caption& a, const Caption& b)
{
    SCOPED_TRACE(std::string(a.text) + " / " + b.text);
    ASSERT_EQ(a.area.size(), b.area.size());
    constexpr int kCell = 13;
    int firstDifferent = -1, lastDifferent = -1, inkAfter = 0;
    for (int dx = 0; dx < a.area.width(); ++dx)
        for (int dy = 0; dy < a.area.height(); ++dy) {
            const QRgb pa = ColourAt(shot, a.area.topLeft() + QPoint(dx, dy));
            const QRgb pb = ColourAt(shot, b.area.topLeft() + QPoint(dx, dy));
            if (pa != pb) {
                if (firstDifferent < 0)
                    firstDifferent = dx;
                lastDifferent = dx;
            } else if (dx >= kCell && Inked(pa)) {
                ++inkAfter;
            }
        }
    EXPECT_GE(firstDifferent, 0) << "the two captions look the same: boxes instead of glyphs?";
    EXPECT_LT(lastDifferent, kCell) << "they differ beyond the first character";
    EXPECT_GT(inkAfter, 20) << "nothing drawn after the first character";
}

TEST_F(ProgramTest, WindowAppearsPaintedAndTheFirstEraseWhitensFreeSpace)
{
    const auto appearance = LaunchAndWaitForWindow();
    ASSERT_TRUE(appearance);
    std::printf("[ timing ] photonwalk window viewable after %.3f s, painted after %.3f s (target under 0.25 s)\n",
                appearance->mappedSeconds, appearance->paintedSeconds);
    RecordProperty("window_viewable_ms", static_cast<int>(appearance->mappedSeconds * 1000));
    RecordProperty("window_painted_ms", static_cast<int>(appearance->paintedSeconds * 1000));
    // The time itself is the machine's as much as the program's (a loaded machine doubles it), so
    // it is measured whole-process outside the tests; this bound only catches a start-up that stalls.
    if (!kSanitized) {
        EXPECT_LT(appearance->paintedSeconds, 5.0) << "start-up stalled";
    }

    // The menu bar above the panel, which keeps its 1000 x 745, and the status line below it.
    EXPECT_GT(panelTop, 10);
    EXPECT_EQ(desktop.WindowSize(window).width(), 1000);
    EXPECT_GT(desktop.WindowSize(window).height(), panelTop + 745 + 10);
    const QImage shot = desktop.Screenshot(window, QStringLiteral("start"));
    ASSERT_EQ(shot.width(), 1000);
    ASSERT_GT(shot.height(), 745 + 10) << "the status line below the panel";
    const QImage start = shot.copy(0, 0, 1000, 745);
    const auto atStart = SceneMismatches(start, FreeSpace::BeforeFirstUse);
    EXPECT_TRUE(atStart.empty()) << DescribeMismatches(start, atStart);

    start.copy(0, 700, 1000, 45).scaled(3000, 135).save(OutputFile(CurrentTestName() + "-captions.png"));
    for (const Caption& caption : kCaptions) {
        const int ink = InkIn(start, caption.area);
        EXPECT_GE(ink, 12 * caption.characters) << caption.text << " has too little ink: " << ink;
    }
    ExpectOnlyFirstGlyphDiffers(start, kCaptions[9], kCaptions[10]);
    ExpectOnlyFirstGlyphDiffers(start, kCaptions[6], kCaptions[7]);

    ASSERT_FALSE(ClickAndWait(controls::kErase, kSceneRect).isNull());
    const QImage erasedShot = desktop.Screenshot(window, QStringLiteral("erased"));
    ASSERT_EQ(erasedShot.size(), shot.size());
    const QImage erased = erasedShot.copy(0, 0, 1000, 745);
    const auto afterErase = SceneMismatches(erased, FreeSpace::Erased);
    EXPECT_TRUE(afterErase.empty()) << DescribeMismatches(erased, afterErase);
    // Only the drawing layer changed: the strip below the scene is as it was, apart from the
    // button that was just pressed.
    for (int y = 700; y < 745; ++y)
        for (int x = 0; x < 1000; ++x)
            if (!QRect(300, 708, 65, 33).contains(x, y) && ColourAt(erased, x, y) != ColourAt(start, x, y)) {
                ADD_FAILURE() << "the strip changed at (" << x << "," << y << ")";
                return;
            }
}

} // namespace
} // namespace e2e
