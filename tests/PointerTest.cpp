// Presses and moves on the scene layer of the real window, through Qt's test mouse events.
#include "app/toolkit/TCanvas.h"
#include "tests/support/FormFixture.h"
#include "ui/StartPoint.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

// Written without an alpha byte; Layer and NotWhite mask alpha off the pixels they compare with
// these.
constexpr QRgb kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Presses go to Image2, which carries the scene, while the rays they cause are looked for on
// Image1.
void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { QTest::mousePress(Form1->Image2, button, {}, at); }
void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(Form1->Image2, button, {}, at);
}
void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    Press(at, button);
    Release(at, button);
}
// Straight to the scene layer, as the toolkit reports moves while the mouse is captured too.
void Move(QPoint at, Qt::MouseButtons held = Qt::NoButton)
{
    // A move has no button of its own, so the buttons held down are passed separately. sendEvent
    // delivers at once, and the captions can be checked on the next line.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Form1->Image2->mapToGlobal(QPointF(at)), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(Form1->Image2, &move);
}

QRgb Layer(int x, int y) { return Form1->Image1->Picture->Bitmap()->Image().pixel(x, y) & 0xFFFFFF; }

// An unused drawing layer counts as zero, the same as a white one. Tests that must tell the two
// apart also check Empty().
long NotWhite()
{
    if (Form1->Image1->Picture->Empty())
        return 0;
    const QImage& image = Form1->Image1->Picture->Bitmap()->Image();
    long count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) != kWhite;
    return count;
}

// Rows at column x that hold `colour`, within rows y0..y1.
std::set<int> RowsOf(QRgb colour, int x, int y0, int y1)
{
    std::set<int> rows;
    for (int y = y0; y <= y1; ++y)
        if (Layer(x, y) == colour)
            rows.insert(y);
    return rows;
}

// The text of the box shown when a start press lands on a pixel that is not free.
const QString kRefusal = QStringLiteral("白い場所をクリックしてください");

} // namespace

// Each test of this class runs once for the left, right and middle button, which must all act
// alike.
class PointerButtons : public FormTest, public ::testing::WithParamInterface<Qt::MouseButton> {};

// An accepted start press writes its position to both read-outs and passes the role from
// RadioButton4, the start, to RadioButton5, the end.
TEST_P(PointerButtons, AStartPressOnFreeSpacePicksItAndDrawsNothing)
{
    Click({200, 300}, GetParam());
    EXPECT_EQ(Form1->Label1->Caption(), "始点 (200,300)");
    EXPECT_EQ(Form1->Label2->Caption(), "終点 (200,300)");
    EXPECT_TRUE(Form1->RadioButton5->Checked());
    EXPECT_FALSE(Form1->RadioButton4->Checked());
    EXPECT_EQ(StartPoint.x, 200);
    EXPECT_EQ(StartPoint.y, 300);
    EXPECT_FALSE(Form1->Image1->Picture->Empty()) << "the press is the drawing layer's first use";
    EXPECT_EQ(NotWhite(), 0);
    EXPECT_TRUE(boxes.empty());
}

// The refusal does not cancel the press. The start stays at (0,0), the role still passes to the
// end, and the refused position becomes the aim of a ray.
TEST_P(PointerButtons, ARefusedFirstPressStillFiresARayFromTheTopLeft)
{
    Click({600, 234}, GetParam()); // the upper tube wall
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kRefusal);
    EXPECT_EQ(boxes[0].kind, BoxKind::Message);
    EXPECT_TRUE(Form1->RadioButton5->Checked());
    EXPECT_EQ(Form1->Label1->Caption(), "始点 (0,0)");
    EXPECT_EQ(Form1->Label2->Caption(), "終点 (600,234)");
    EXPECT_EQ(StartPoint.x, 0);
    // Red from (0, 0) along the aim, up to the drawtube's wall at x = 333 that absorbs it.
    EXPECT_EQ(Layer(0, 0), kRed);
    // The aim falls 234 rows over 600 columns, 0.39 a column: row 117 at x = 300 and about 128.7,
    // pixel 128, at x = 330. Row 156 at x = 400 lies on the same line but behind the wall, so it
    // must stay white.
    EXPECT_EQ(Layer(300, 117), kRed);
    EXPECT_EQ(Layer(330, 128), kRed);
    EXPECT_EQ(Layer(400, 156), kWhite);
    EXPECT_EQ(Layer(300, 200), kWhite);
}

INSTANTIATE_TEST_SUITE_P(EveryButton, PointerButtons,
                         ::testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton),
                         [](const auto& info) {
                             return info.param == Qt::LeftButton ? "left" : info.param == Qt::RightButton ? "right" : "middle";
                         });

// Both presses of the pair fall on one pixel, so there is no direction for a ray: the start is
// kept and the layer stays white.
TEST_F(FormTest, ADoubleClickOnFreeSpacePicksTheStartAndDrawsNothing)
{
    QTest::mouseDClick(Form1->Image2, Qt::LeftButton, {}, {200, 300});
    EXPECT_EQ(StartPoint.x, 200);
    EXPECT_TRUE(Form1->RadioButton5->Checked());
    EXPECT_EQ(NotWhite(), 0);
    EXPECT_TRUE(boxes.empty());
}

// Choosing the end role by hand skips the start press, so the start is still (0,0). The aim then
// falls half a row per column, which puts (100,50) on the ray.
TEST_F(FormTest, AnEndPressBeforeAnyStartAimsFromTheTopLeft)
{
    Form1->RadioButton5->SetChecked(true);
    Click({600, 300});
    EXPECT_EQ(Form1->Label1->Caption(), "始点 (0,0)");
    EXPECT_EQ(Form1->Label2->Caption(), "終点 (600,300)");
    EXPECT_EQ(Layer(0, 0), kRed);
    EXPECT_EQ(Layer(100, 50), kRed);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FormTest, AnEndPressOnTheStartPixelWritesTheReadOutsOnly)
{
    Click({200, 300});
    // Changes the end read-out to another position, so that the caption checked below must have
    // been written by the second press.
    Move({250, 310});
    Click({200, 300});
    EXPECT_EQ(Form1->Label1->Caption(), "始点 (200,300)");
    EXPECT_EQ(Form1->Label2->Caption(), "終点 (200,300)");
    EXPECT_EQ(NotWhite(), 0);
}

TEST_F(FormTest, TheSingleKindFollowsTheTracerThroughTheTelescope)
{
    Click({200, 300});
    Click({600, 300});
    // Right along row 300 to the primary, back and up the drawtube; walls hide it on the way.
    EXPECT_EQ(RowsOf(kRed, 400, 295, 305), (std::set<int>{299, 300}));
    EXPECT_NE(Layer(0, 0), kRed) << "the start was accepted: nothing from the top-left";
    // Any column from 355 to 368 will do: the test asks whether the twice mirrored ray goes up the
    // drawtube, not exactly where.
    bool upTheDrawtube = false;
    for (int x = 355; x <= 368; ++x)
        upTheDrawtube = upTheDrawtube || Layer(x, 150) == kRed;
    EXPECT_TRUE(upTheDrawtube) << "mirrored twice, up the drawtube towards the focus";
    EXPECT_TRUE(Form1->RadioButton5->Checked()) << "the end role stays";
    // Each further press fires from the same start.
    Click({600, 200});
    // From (200,300) to (600,200) the ray rises a quarter row per column, 50 rows by x = 400. The
    // band of rows leaves room for the pen's width and rounding.
    EXPECT_FALSE(RowsOf(kRed, 400, 248, 253).empty()) << "aimed at (600, 200): y 250 at x 400";
    EXPECT_EQ(StartPoint.x, 200);
}

TEST_F(FormTest, TheScatterKindAddsABlueFanWhereTheWallAbsorbs)
{
    Form1->RadioButton2->SetChecked(true);
    Click({200, 300});
    Click({200, 600}); // straight down onto the lower tube wall at (200, 475)
    EXPECT_EQ(Layer(200, 400), kRed);
    long blue = 0;
    // Counts the rows above the wall at 475 over the full width. The fan has no exact expected
    // shape here, so a large count stands for it.
    for (int x = 0; x < 1000; ++x)
        for (int y = 0; y < 475; ++y)
            blue += Layer(x, y) == kBlue;
    EXPECT_GT(blue, 1000) << "the fan fills the tube around the absorbing point";
}

// Ten offsets from -50 to 40 in steps of 10 give ten rows: offset 40 starts at 300 - 40 = 260 and
// offset -50 at 350.
TEST_F(FormTest, TheParallelKindAddsTenBlueRaysFromMinusFiftyToForty)
{
    Form1->RadioButton3->SetChecked(true);
    Click({200, 300});
    Click({600, 300});
    // Direction (1, 0): offset k starts at (200, 300 - k); positive k above the ray.
    EXPECT_EQ(RowsOf(kBlue, 210, 240, 360), (std::set<int>{260, 270, 280, 290, 300, 310, 320, 330, 340, 350}));
    // The main ray's pen covers rows 299 and 300. The thinner blue ray is drawn later and covers
    // row 300 alone, so red survives on 299.
    EXPECT_EQ(Layer(210, 299), kRed) << "the main ray's second row";
    EXPECT_EQ(Layer(210, 300), kBlue) << "the offset-0 ray drawn over the main ray";
}

// From row 20 the offsets 30 and 40 would start at rows -10 and -20, outside the picture, and are
// left out. Offset 20 starts at row 0 and is still drawn, which leaves eight rays.
TEST_F(FormTest, NearTheTopOnlyTheBeamRaysStartingInsideAreDrawn)
{
    Form1->RadioButton3->SetChecked(true);
    Click({100, 20});
    Click({150, 20});
    EXPECT_EQ(RowsOf(kBlue, 110, 0, 100), (std::set<int>{0, 10, 20, 30, 40, 50, 60, 70}));
}

TEST_F(FormTest, MovesShowTheReadOutOfTheCurrentRoleOnly)
{
    struct Case {
        QPoint at;
        const char* text;
    };
    // The first two positions are opposite corners of the 1000 by 700 picture. The last one is
    // what the start read-out must keep showing after the role changes.
    const Case cases[] = {{{0, 0}, "(0,0)"}, {{999, 699}, "(999,699)"}, {{120, 340}, "(120,340)"}};
    for (const Case& c : cases) {
        Move(c.at);
        EXPECT_EQ(Form1->Label1->Caption(), QStringLiteral("始点 ") + c.text);
        EXPECT_EQ(Form1->Label2->Caption(), QString::fromUtf8("終点\u3000"));
    }
    Form1->RadioButton5->SetChecked(true);
    for (const Case& c : cases) {
        Move(c.at);
        EXPECT_EQ(Form1->Label2->Caption(), QStringLiteral("終点 ") + c.text);
        EXPECT_EQ(Form1->Label1->Caption(), "始点 (120,340)");
    }
    EXPECT_TRUE(Form1->Image1->Picture->Empty()) << "a move never draws";
    EXPECT_TRUE(Form1->RadioButton5->Checked());
    // Moving in the start role changes the caption but does not choose a start.
    EXPECT_EQ(StartPoint.x, 0);
}

// The first press picks (10,10) as the start, so the positions that follow are end points. They
// must reach the caption unclipped, negative or beyond the picture's size.
TEST_F(FormTest, WhileCapturedPositionsOutsideThePictureComeAsTheyAre)
{
    Press({10, 10});
    Move({-5, 800}, Qt::LeftButton);
    EXPECT_EQ(Form1->Label2->Caption(), "終点 (-5,800)");
    // A second button pressed outside the picture: an end point like any other.
    QTest::mousePress(Form1->Image2, Qt::RightButton, {}, {1005, -3});
    EXPECT_EQ(Form1->Label2->Caption(), "終点 (1005,-3)");
    // The ray from (10,10) to (1005,-3) rises 13 rows in 995 columns. At x = 100 it has risen
    // about 1.2, to about 8.8, and the pen's width reaches row 9.
    EXPECT_EQ(Layer(100, 9), kRed);
    Release({1005, -3}, Qt::RightButton);
    Release({10, 10});

    // In the start role such a press is not free space: refused, then aimed from the old start.
    Form1->RadioButton4->SetChecked(true);
    QTest::mousePress(Form1->Image2, Qt::LeftButton, {}, {-1, 350});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kRefusal);
    // The refused press leaves the earlier start in place, and its own position is used as the
    // end.
    EXPECT_EQ(StartPoint.x, 10);
    EXPECT_EQ(Form1->Label2->Caption(), "終点 (-1,350)");
    Release({-1, 350});
}

TEST_F(FormTest, PressesOnTheStripBelowTheSceneStartNothing)
{
    // The casts give the three different widget types one common type, which the braced list
    // needs.
    for (QWidget* target : {static_cast<QWidget*>(Form1->Panel1), static_cast<QWidget*>(Form1->Image3),
                            static_cast<QWidget*>(Form1->GroupBox2)}) {
        QTest::mouseClick(target, Qt::LeftButton, {}, {5, 20});
    }
    // Empty is a stronger check than white: even an accepted start press, which draws nothing,
    // would have put the layer to use.
    EXPECT_TRUE(Form1->Image1->Picture->Empty());
    EXPECT_EQ(Form1->Label1->Caption(), QString::fromUtf8("始点\u3000"));
    EXPECT_TRUE(Form1->RadioButton4->Checked());
}
