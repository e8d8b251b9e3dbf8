// Presses and moves on the scene layer of the real window, through Qt's test mouse events.
#include "window/app/toolkit/TCanvas.h"
#include "kernel/scene/ScenePlane.h"
#include "tests/support/FormFixture.h"
#include "window/ui/Readout.h"
#include "window/ui/StartPoint.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace {

constexpr QRgb kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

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
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Form1->Image2->mapToGlobal(QPointF(at)), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(Form1->Image2, &move);
}

QRgb Layer(int x, int y) { return Form1->Image1->Picture->Bitmap()->Image().pixel(x, y) & 0xFFFFFF; }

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

void BitBtn1Erase() { QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton); }

const QString kRefusal = QStringLiteral("白い場所をクリックしてください");

} // namespace

class PointerButtons : public FormTest, public ::testing::WithParamInterface<Qt::MouseButton> {};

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

TEST_F(FormTest, ADoubleClickOnFreeSpacePicksTheStartAndDrawsNothing)
{
    QTest::mouseDClick(Form1->Image2, Qt::LeftButton, {}, {200, 300});
    EXPECT_EQ(StartPoint.x, 200);
    EXPECT_TRUE(Form1->RadioButton5->Checked());
    EXPECT_EQ(NotWhite(), 0);
    EXPECT_TRUE(boxes.empty());
}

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
    bool upTheDrawtube = false;
    for (int x = 355; x <= 368; ++x)
        upTheDrawtube = upTheDrawtube || Layer(x, 150) == kRed;
    EXPECT_TRUE(upTheDrawtube) << "mirrored twice, up the drawtube towards the focus";
    EXPECT_TRUE(Form1->RadioButton5->Checked()) << "the end role stays";
    // Each further press fires from the same start.
    Click({600, 200});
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
    for (int x = 0; x < 1000; ++x)
        for (int y = 0; y < 475; ++y)
            blue += Layer(x, y) == kBlue;
    EXPECT_GT(blue, 1000) << "the fan fills the tube around the absorbing point";
}

TEST_F(FormTest, TheParallelKindAddsTenBlueRaysFromMinusFiftyToForty)
{
    Form1->RadioButton3->SetChecked(true);
    Click({200, 300});
    Click({600, 300});
    // Direction (1, 0): offset k starts at (200, 300 - k); positive k above the ray.
    EXPECT_EQ(RowsOf(kBlue, 210, 240, 360), (std::set<int>{260, 270, 280, 290, 300, 310, 320, 330, 340, 350}));
    EXPECT_EQ(Layer(210, 299), kRed) << "the main ray's second row";
    EXPECT_EQ(Layer(210, 300), kBlue) << "the offset-0 ray drawn over the main ray";
}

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
    EXPECT_EQ(StartPoint.x, 0);
}

TEST_F(FormTest, WhileCapturedPositionsOutsideThePictureComeAsTheyAre)
{
    Press({10, 10});
    Move({-5, 800}, Qt::LeftButton);
    EXPECT_EQ(Form1->Label2->Caption(), "終点 (-5,800)");
    // A second button pressed outside the picture: an end point like any other.
    QTest::mousePress(Form1->Image2, Qt::RightButton, {}, {1005, -3});
    EXPECT_EQ(Form1->Label2->Caption(), "終点 (1005,-3)");
    EXPECT_EQ(Layer(100, 9), kRed);
    Release({1005, -3}, Qt::RightButton);
    Release({10, 10});

    // In the start role such a press is not free space: refused, then aimed from the old start.
    Form1->RadioButton4->SetChecked(true);
    QTest::mousePress(Form1->Image2, Qt::LeftButton, {}, {-1, 350});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kRefusal);
    EXPECT_EQ(StartPoint.x, 10);
    EXPECT_EQ(Form1->Label2->Caption(), "終点 (-1,350)");
    Release({-1, 350});
}

TEST_F(FormTest, AStartPressIsRefusedOnEveryCodeButFreeSpaceAndOutsideThePicture)
{
    Click({100, 300});
    ASSERT_EQ(StartPoint.x, 100);
    struct Case {
        const char* name;
        QPoint at;
        std::int32_t code; // put at `at` for the press; -1: outside the picture
    };
    const Case cases[] = {
        {"absorber", {200, 300}, mcAbsorber},
        {"horizontal mirror", {200, 300}, mcHorizontalMirror},
        {"concave mirror", {200, 300}, mcConcaveMirror},
        {"diagonal mirror", {200, 300}, mcDiagonalMirror},
        {"unknown code 64", {200, 300}, 64},
        {"unknown code 200", {200, 300}, 200},
        {"left of the picture", {-1, 300}, -1},
        {"right of the picture", {1000, 300}, -1},
        {"above the picture", {200, -1}, -1},
        {"below the picture", {200, 700}, -1},
    };
    for (const Case& c : cases) {
        Form1->RadioButton4->SetChecked(true);
        boxes.clear();
        if (c.code >= 0)
            PlaneB[c.at.x()][c.at.y()] = c.code;
        Click(c.at);
        if (c.code >= 0)
            PlaneB[c.at.x()][c.at.y()] = mcFree;
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].text, kRefusal) << c.name;
        EXPECT_EQ(StartPoint.x, 100) << c.name;
        EXPECT_EQ(StartPoint.y, 300) << c.name;
        EXPECT_EQ(Form1->Label1->Caption(), "始点 (100,300)") << c.name;
        EXPECT_EQ(Form1->Label2->Caption(),
                  QStringLiteral("終点 (%1,%2)").arg(c.at.x()).arg(c.at.y()))
            << c.name;
        EXPECT_TRUE(Form1->RadioButton5->Checked()) << c.name;
    }
    // Free space, for contrast, is taken.
    Form1->RadioButton4->SetChecked(true);
    boxes.clear();
    Click({200, 300});
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(StartPoint.x, 200);
}

TEST_F(FormTest, TheReadOutsGrowToTheirWholeTextInsideTheirGroupBox)
{
    const QString start = QStringLiteral("始点 (123,456)");
    Move({123, 456});
    ASSERT_EQ(Form1->Label1->Caption(), start);
    Form1->RadioButton5->SetChecked(true);
    const QString end = QStringLiteral("終点 (999,699)");
    Move({999, 699});
    ASSERT_EQ(Form1->Label2->Caption(), end);
    for (const auto& [label, text] : {std::pair{Form1->Label1, start}, std::pair{Form1->Label2, end}}) {
        const int needed = QFontMetrics(label->font()).horizontalAdvance(text);
        EXPECT_GT(needed, 32) << "longer than the description's width";
        EXPECT_GE(label->width(), needed) << text.toStdString();
        EXPECT_TRUE(Form1->GroupBox2->rect().contains(label->geometry())) << text.toStdString();
    }
    EXPECT_EQ(Form1->Label1->pos(), QPoint(17, 15)) << "growing keeps the left, top corner";
    EXPECT_EQ(Form1->Label2->pos(), QPoint(105, 15));
}

// A read-out fills its own background only where nothing else shows beneath it: the strip looks
// as it would with both read-outs transparent, whether a text fits, overlaps the other read-out
// or runs over the group box's frame.
TEST_F(FormTest, TheReadOutsLookAsTransparentLabelsWouldWhereverTheirTextReaches)
{
    struct Case {
        bool startRole;
        QPoint at;
        bool plain; // the read-out just written shows only the panel beneath it (the first read-out lies
                    // below the second)
        std::optional<QPoint> placed = {}; // the read-out moved there for the case, over the box's frame
    };
    // In this order: the other read-out's text grows under a read-out that filled its background.
    const Case cases[] = {
        {true, {123, 456}, true},         {false, {999, 699}, true},   {false, {-140, -147}, true},
        {true, {-99999, -99999}, true},   {false, {-99999, -99999}, false}, {false, {5, 5}, false},
        {true, {5, 5}, true},             {false, {6, 6}, true},       {false, {-99999, -9999}, false},
        {true, {5, 5}, false, QPoint(17, 2)}, {false, {5, 5}, false, QPoint(105, 22)},
        {false, {5, 5}, false, QPoint(1, 15)}, {false, {5, 5}, true, QPoint(105, 14)},
    };
    const auto strip = [] { return Form1->GroupBox2->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    for (const Case& c : cases) {
        (c.startRole ? Form1->RadioButton4 : Form1->RadioButton5)->SetChecked(true);
        TLabel* written = c.startRole ? Form1->Label1 : Form1->Label2;
        const QPoint described = written->pos();
        if (c.placed)
            written->move(*c.placed);
        Move(c.at, Qt::LeftButton);
        ASSERT_EQ(written->Caption(), Readout(c.startRole ? kStartPrefix : kEndPrefix, c.at.x(), c.at.y()));
        const QImage shown = strip(); // also tells a hidden label where it was moved
        EXPECT_EQ(written->autoFillBackground(), c.plain) << written->Caption().toStdString();
        const bool fills[] = {Form1->Label1->autoFillBackground(), Form1->Label2->autoFillBackground()};
        Form1->Label1->setAutoFillBackground(false);
        Form1->Label2->setAutoFillBackground(false);
        EXPECT_EQ(shown, strip()) << written->Caption().toStdString();
        Form1->Label1->setAutoFillBackground(fills[0]);
        Form1->Label2->setAutoFillBackground(fills[1]);
        written->move(described);
    }
}

namespace {

// Separate blue runs down column x (or along row y): one per blue ray that crosses it.
int BlueCrossings(int x, int y)
{
    int runs = 0;
    bool inRun = false;
    for (int i = 0; i < (x >= 0 ? 700 : 1000); ++i) {
        const bool blue = (x >= 0 ? Layer(x, i) : Layer(i, y)) == kBlue;
        runs += blue && !inRun;
        inRun = blue;
    }
    return runs;
}

} // namespace

TEST_F(FormTest, BeamRaysStartingOutsideThePictureOnAnySideAreSkippedEvenWithinAPixel)
{
    // On free space everywhere, each beam misses one ray whose start lies less than a pixel
    // outside: it would truncate to a pixel inside and run into the picture.
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y)
            PlaneB[x][y] = mcFree;
    struct Case {
        const char* name;
        QPoint start, end;
        int column, row; // where the rays are counted: column x, or row y when column is -1
    };
    const Case cases[] = {
        {"left: k = -50 starts at x = -0.47", {5, 350}, {105, 361}, 500, 0},
        {"right: k = -50 starts at x = 1000.47", {995, 350}, {895, 339}, 500, 0},
        {"top: k = 40 starts at y = -0.60", {500, 5}, {514, 104}, -1, 600},
        {"bottom: k = -50 starts at y = 700.52", {500, 695}, {511, 596}, -1, 100},
    };
    for (const Case& c : cases) {
        BitBtn1Erase();
        Form1->RadioButton3->SetChecked(true);
        Form1->RadioButton4->SetChecked(true);
        Click(c.start);
        Click(c.end);
        EXPECT_EQ(BlueCrossings(c.column, c.row), 9) << c.name;
    }
}

TEST_F(FormTest, PressesOnTheStripBelowTheSceneStartNothing)
{
    for (QWidget* target : {static_cast<QWidget*>(Form1->Panel1), static_cast<QWidget*>(Form1->Image3),
                            static_cast<QWidget*>(Form1->GroupBox2)}) {
        QTest::mouseClick(target, Qt::LeftButton, {}, {5, 20});
    }
    EXPECT_TRUE(Form1->Image1->Picture->Empty());
    EXPECT_EQ(Form1->Label1->Caption(), QString::fromUtf8("始点\u3000"));
    EXPECT_TRUE(Form1->RadioButton4->Checked());
}
