// The main window as built from its description: geometry, captions, layers, font, erase, close.
#include "window/app/Form1Description.h"
#include "window/app/toolkit/TCanvas.h"
#include "kernel/scene/ScenePlane.h"
#include "tests/support/FormFixture.h"
#include "window/ui/StartPoint.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QKeySequence>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

// Searches the whole tree below the form by object name and gives null when there is no such
// control, so a caller has to check before using the result.
QWidget* Control(const char* name) { return Form1->findChild<QWidget*>(QString::fromLatin1(name)); }

// Renders the form into an image, which works even while the window is not shown. The result is a
// copy: drawing done afterwards needs a new call.
QImage Screenshot() { return Form1->grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

// The picture takes the upper 700 rows; the remaining 45 hold the strip of controls.
TEST_F(FormTest, TheClientAreaIsThousandBySevenHundredFortyFive)
{
    EXPECT_EQ(Form1->size(), QSize(1000, 745));
    EXPECT_EQ(Form1->Caption(), "Photonwalk");
}

TEST_F(FormTest, EveryControlStandsWhereTheDescriptionPutsIt)
{
    struct Place {
        const char* name;
        const char* parent;
        QRect bounds;
    };
    // Bounds are relative to the parent: RadioButton1 at (16,16) in GroupBox1 at (80,704) stands
    // at (96,720) on the panel. The order of the rows matters, because the member list below is
    // compared with them by index.
    const Place places[] = {
        {"Panel1", "Form1", {0, 0, 1000, 745}},       {"Image1", "Panel1", {0, 0, 1000, 700}},
        {"BitBtn1", "Panel1", {304, 712, 57, 25}},    {"Image2", "Panel1", {0, 0, 1000, 700}},
        {"Label3", "Panel1", {912, 712, 33, 12}},     {"GroupBox1", "Panel1", {80, 704, 209, 35}},
        {"RadioButton1", "GroupBox1", {16, 16, 57, 17}}, {"RadioButton3", "GroupBox1", {144, 16, 57, 17}},
        {"RadioButton2", "GroupBox1", {80, 16, 49, 17}}, {"GroupBox2", "Panel1", {608, 704, 209, 35}},
        {"Label1", "GroupBox2", {17, 15, 32, 12}},    {"Label2", "GroupBox2", {105, 15, 32, 12}},
        {"GroupBox3", "Panel1", {368, 704, 233, 35}}, {"RadioButton4", "GroupBox3", {8, 16, 97, 12}},
        {"RadioButton5", "GroupBox3", {120, 16, 97, 12}}, {"Image3", "Panel1", {832, 704, 100, 35}},
    };
    for (const Place& place : places) {
        // The null check has to end the test, as the next lines read the control's geometry and
        // parent.
        QWidget* control = Control(place.name);
        ASSERT_NE(control, nullptr) << place.name;
        EXPECT_EQ(control->geometry(), place.bounds) << place.name;
        EXPECT_EQ(control->parentWidget()->objectName(), place.parent) << place.name;
    }
    // The members point at those controls, in their declared order.
    const QWidget* members[] = {Form1->Panel1,    Form1->Image1,       Form1->BitBtn1,      Form1->Image2,
                                Form1->Label3,    Form1->GroupBox1,    Form1->RadioButton1, Form1->RadioButton3,
                                Form1->RadioButton2, Form1->GroupBox2, Form1->Label1,       Form1->Label2,
                                Form1->GroupBox3, Form1->RadioButton4, Form1->RadioButton5, Form1->Image3};
    // Both lists hold 16 entries in the same order. A control added to one must be added to the
    // other at the same place, or the comparison pairs the wrong ones.
    for (std::size_t i = 0; i < std::size(members); ++i)
        EXPECT_EQ(members[i], Control(places[i].name)) << places[i].name;
}

TEST_F(FormTest, CaptionsAndStartingSelections)
{
    EXPECT_EQ(Form1->BitBtn1->text(), "消去");
    EXPECT_EQ(Form1->GroupBox1->title(), "種類");
    EXPECT_EQ(Form1->GroupBox2->title(), "座標");
    EXPECT_EQ(Form1->GroupBox3->title(), "マウス");
    EXPECT_EQ(Form1->RadioButton1->text(), "単線");
    EXPECT_EQ(Form1->RadioButton2->text(), "散乱");
    EXPECT_EQ(Form1->RadioButton3->text(), "平行線");
    EXPECT_EQ(Form1->RadioButton4->text(), "始点をクリック");
    EXPECT_EQ(Form1->RadioButton5->text(), "終点をクリック");
    // Both coordinate captions end in an ideographic space, U+3000, which is part of the expected
    // text though it cannot be seen on screen.
    EXPECT_EQ(Form1->Label1->Caption(), QString::fromUtf8("始点\u3000"));
    EXPECT_EQ(Form1->Label2->Caption(), QString::fromUtf8("終点\u3000"));
    EXPECT_EQ(Form1->Label3->Caption(), "Label3");
    // Asks for the label's own hidden state. Checking that it is not visible would prove nothing
    // here, since that also holds for every control in a window not yet shown.
    EXPECT_TRUE(Form1->Label3->isHidden());
    EXPECT_TRUE(Form1->RadioButton1->Checked());
    EXPECT_FALSE(Form1->RadioButton2->Checked());
    EXPECT_FALSE(Form1->RadioButton3->Checked());
    EXPECT_TRUE(Form1->RadioButton4->Checked());
    EXPECT_FALSE(Form1->RadioButton5->Checked());
    EXPECT_FALSE(Form1->Image3->Stretch);
    EXPECT_FALSE(Form1->Image3->Transparent);
    EXPECT_TRUE(Form1->Image2->Transparent);
    EXPECT_EQ(Form1->Image3->Picture->Bitmap()->PixelFormat(), TPixelFormat::pf24bit);
    // The bitmap has exactly the size of the Image3 control, 100 by 35, which fits with Stretch
    // being off.
    EXPECT_EQ(Form1->Image3->Picture->Bitmap()->Image().size(), QSize(100, 35));
    EXPECT_TRUE(Form1->Image1->Picture->Empty()) << "the drawing layer waits for its first use";
}

TEST_F(FormTest, TheKeyboardVisitsTheKindsAsSingleParallelScatter)
{
    // The chain runs 1, 3, 2 and so follows neither the numbers in the names nor the positions:
    // RadioButton2 stands at x 80, between the others at 16 and 144.
    EXPECT_EQ(Form1->RadioButton1->nextInFocusChain(), Form1->RadioButton3);
    EXPECT_EQ(Form1->RadioButton3->nextInFocusChain(), Form1->RadioButton2);
    EXPECT_EQ(Form1->RadioButton4->nextInFocusChain(), Form1->RadioButton5);
}

TEST_F(FormTest, ArrowKeysWalkEachGroupInKeyboardOrderWrappingAndCheckWhereTheyLand)
{
    Form1->show();
    // Keyboard focus exists only in an active window; without this wait focusWidget() could be
    // null and the key presses would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    TRadioButton* const single = Form1->RadioButton1;
    TRadioButton* const parallel = Form1->RadioButton3;
    TRadioButton* const scatter = Form1->RadioButton2;
    TRadioButton* const start = Form1->RadioButton4;
    TRadioButton* const end = Form1->RadioButton5;
    struct Case {
        TRadioButton* from;
        Qt::Key key;
        TRadioButton* to;
    };
    // Keyboard order single, parallel, scatter; on screen scatter stands between the two.
    const Case cases[] = {
        {single, Qt::Key_Right, parallel}, {parallel, Qt::Key_Right, scatter}, {scatter, Qt::Key_Right, single},
        {single, Qt::Key_Down, parallel},  {scatter, Qt::Key_Down, single},    {single, Qt::Key_Left, scatter},
        {scatter, Qt::Key_Left, parallel}, {parallel, Qt::Key_Up, single},     {single, Qt::Key_Up, scatter},
        {start, Qt::Key_Right, end},       {end, Qt::Key_Right, start},        {start, Qt::Key_Up, end},
        {end, Qt::Key_Down, start},        {end, Qt::Key_Left, start},
    };
    // Each case checks and focuses its own starting button, so the result does not depend on where
    // the case before it ended.
    for (const Case& c : cases) {
        const std::string what = c.from->objectName().toStdString() + " " + QKeySequence(c.key).toString().toStdString();
        c.from->SetChecked(true);
        c.from->setFocus(Qt::OtherFocusReason);
        // Confirms that the focus really moved before the key is sent. Otherwise a failure to take
        // focus would look like a wrong arrow step.
        ASSERT_EQ(QApplication::focusWidget(), c.from) << what;
        QTest::keyClick(c.from, c.key);
        // An arrow key has to do three things at once: move the focus, check the target and
        // uncheck the button it left.
        EXPECT_EQ(QApplication::focusWidget(), c.to) << what;
        EXPECT_TRUE(c.to->Checked()) << what;
        EXPECT_FALSE(c.from->Checked()) << what;
    }
    // The other group's choice is left alone.
    end->SetChecked(true);
    // The end role is checked just before this, away from its starting choice, so a reset of the
    // other group would be noticed. The step to the right from scatter then wraps to single.
    scatter->SetChecked(true);
    scatter->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(scatter, Qt::Key_Right);
    EXPECT_TRUE(single->Checked());
    EXPECT_TRUE(end->Checked());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Form1->Image1->Picture->Empty()) << "walking the choices draws nothing";
}

TEST_F(FormTest, TabGoesFromEraseToTheChosenKindThenToTheChosenRole)
{
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->BitBtn1->setFocus();
    // Tab enters a group of radio buttons at the checked one and leaves the group with the next
    // press. From erase it therefore lands on RadioButton1 and then on RadioButton4, the two
    // starting selections, without stopping at RadioButton3 or RadioButton2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form1->RadioButton1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form1->RadioButton4);
}

TEST_F(FormTest, OnlyTheSceneLayerTakesTheMouseAndControlsLieAboveThePictures)
{
    // Image1 and Image2 cover the same rectangle, and childAt gives the topmost widget, so this
    // shows that the scene layer lies above the drawing layer.
    EXPECT_EQ(Form1->Panel1->childAt(500, 300), Form1->Image2);
    EXPECT_EQ(Form1->Panel1->childAt(0, 0), Form1->Image2);
    // The last pixel of the picture: columns run from 0 to 999 and rows from 0 to 699.
    EXPECT_EQ(Form1->Panel1->childAt(999, 699), Form1->Image2);
    // Lies inside the button, which starts at (304,712) and is 57 by 25 in size.
    EXPECT_EQ(Form1->Panel1->childAt(320, 720), Form1->BitBtn1);
    // A handler converts to true when one is set. Image2 has both the press and the move handler,
    // while the press handlers of the other two images stay unset.
    EXPECT_TRUE(static_cast<bool>(Form1->Image2->OnMouseDown));
    EXPECT_TRUE(static_cast<bool>(Form1->Image2->OnMouseMove));
    EXPECT_FALSE(static_cast<bool>(Form1->Image1->OnMouseDown));
    EXPECT_FALSE(static_cast<bool>(Form1->Image3->OnMouseDown));
}

TEST_F(FormTest, FreeSpaceShowsTheFaceColourThenTheWhiteLayerWallsStayOnTop)
{
    // Taken before anything touches the canvas of Image1, whose picture is still empty, so the
    // window's face colour shows through the transparent parts of the scene. The mask in the
    // checks drops the alpha byte.
    QImage shot = Screenshot();
    EXPECT_EQ(shot.pixel(500, 300) & 0xFFFFFF, 0xF0F0F0u) << "free space before the first use";
    EXPECT_EQ(shot.pixel(600, 234) & 0xFFFFFF, 0u) << "a wall";
    EXPECT_EQ(shot.pixel(939, 350) & 0xFFFFFF, 0x808080u) << "the primary's face";

    // A ray under a wall stays hidden; over free space it shows.
    TCanvas& canvas = *Form1->Image1->Canvas();
    // The line runs down column 600 from row 200 to row 300. It crosses the wall pixel at row 234
    // checked above and the free space at row 250, so one line serves both checks.
    canvas.Pen->Color = clRed;
    canvas.MoveTo(600, 200);
    canvas.LineTo(600, 300);
    // A second picture is needed because the first was taken before the line was drawn.
    shot = Screenshot();
    EXPECT_EQ(shot.pixel(500, 300) & 0xFFFFFF, 0xFFFFFFu) << "the layer is white once used";
    EXPECT_EQ(shot.pixel(600, 250) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shot.pixel(600, 234) & 0xFFFFFF, 0u) << "walls cover rays";
}

TEST_F(FormTest, GroupBoxTitlesSitInAGapOfTheFrameAndTheControlsStandInside)
{
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    // The casts give the list one common element type, as the three members need not be declared
    // as plain QGroupBox pointers.
    for (QGroupBox* box : {static_cast<QGroupBox*>(Form1->GroupBox1), static_cast<QGroupBox*>(Form1->GroupBox2),
                           static_cast<QGroupBox*>(Form1->GroupBox3)}) {
        const std::string name = box->objectName().toStdString();
        // The option is filled by hand because QGroupBox keeps its own initStyleOption protected.
        // It has to describe the box as it is drawn, or the style would compute rectangles for a
        // different layout.
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // Together with the next check this puts the frame's top line strictly between the title's
        // top and bottom edges.
        EXPECT_LT(title.top(), frame.top()) << name << ": the top line runs through the title";
        EXPECT_GT(title.bottom(), frame.top()) << name;
        // More than 2 pixels of frame must be left before the title; the pixel check below reads
        // its column from that stretch.
        EXPECT_GT(title.left(), frame.left() + 2) << name << ": a stretch of line before the title";
        // The frame is shrunk by its one-pixel line on each side, so a control that only touches
        // the line already counts as crossing it.
        for (const QWidget* control : box->findChildren<QWidget*>())
            EXPECT_TRUE(frame.adjusted(1, 1, -1, -1).contains(control->geometry()))
                << name << ": " << control->objectName().toStdString() << " crosses the frame";
        // The line is drawn there: darker than the face left of the title, the face above it.
        ASSERT_GE(frame.top(), 2) << name;
        const QImage drawn = box->grab().toImage();
        // This column lies past the frame's left corner and before the title, so the line is not
        // interrupted there.
        const int x = frame.left() + 2;
        // A lower grey value is darker. The reference pixel is two rows above the line, which is
        // why the frame must start at row 2 or lower down.
        EXPECT_LT(qGray(drawn.pixel(x, frame.top())), qGray(drawn.pixel(x, frame.top() - 2))) << name;
    }
}

TEST_F(FormTest, TheWindowCarriesTheDesktopEntrysIconAndBelongsToIt)
{
    const QIcon icon = Form1->windowIcon();
    std::set<int> sizes;
    for (const QSize& size : icon.availableSizes())
        sizes.insert(size.width() == size.height() ? size.width() : -1);
    EXPECT_EQ(sizes, (std::set<int>{16, 32, 48, 64, 128, 256}));
    for (const int size : {16, 48, 256}) {
        // The icon folder is a string macro joined at compile time. One arg() call fills both
        // places marked %1, so 48 gives "/48x48/apps/photonwalk.png".
        const QImage packaged(QStringLiteral(PHOTONWALK_ICON_DIR "/%1x%1/apps/photonwalk.png").arg(size));
        ASSERT_FALSE(packaged.isNull()) << size;
        // Images in different formats never compare equal, so both sides are brought to ARGB32
        // first.
        EXPECT_TRUE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32) ==
                    packaged.convertToFormat(QImage::Format_ARGB32))
            << "the window's icon is the one installed for the desktop entry, at " << size;
    }
    EXPECT_EQ(QGuiApplication::desktopFileName(), "photonwalk");
}

TEST_F(FormTest, TheWindowFontIsTheJapaneseGothicTwelvePixelsHigh)
{
    for (QWidget* control : {static_cast<QWidget*>(Form1->Label1), static_cast<QWidget*>(Form1->RadioButton2),
                             static_cast<QWidget*>(Form1->BitBtn1), static_cast<QWidget*>(Form1->GroupBox3)}) {
        // QFontInfo tells which font is really in use, while QFont only repeats what was asked
        // for. A substitute for a missing family would show up here.
        const QFontInfo font(control->font());
        EXPECT_EQ(font.family(), "IPAPGothic") << control->objectName().toStdString();
        EXPECT_EQ(font.pixelSize(), 12) << control->objectName().toStdString();
    }
}

TEST_F(FormTest, EraseWhitensTheWholeLayerAndNothingElse)
{
    // The choices, the start point and the captions are all moved away from their starting values,
    // so an erase that resets any of them fails the checks below.
    Form1->RadioButton3->SetChecked(true);
    Form1->RadioButton5->SetChecked(true);
    StartPoint = {200, 300};
    Form1->Label1->SetCaption("始点 (200,300)");
    Form1->Label2->SetCaption("終点 (600,300)");
    TCanvas& canvas = *Form1->Image1->Canvas();
    canvas.Pen->Color = clRed;
    canvas.Pen->Width = 2;
    // The two diagonals run from corner to corner, so an erase that stops short of an edge would
    // leave colour behind.
    canvas.MoveTo(0, 0);
    canvas.LineTo(999, 699);
    canvas.MoveTo(0, 699);
    canvas.LineTo(999, 0);

    // The second round erases a layer that is already white and must give the same result.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
        const QImage& layer = Form1->Image1->Picture->Bitmap()->Image();
        ASSERT_EQ(layer.size(), QSize(1000, 700));
        // Counts every pixel that is not white, each comparison adding 0 or 1; the mask leaves
        // alpha out of it.
        long coloured = 0;
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < 1000; ++x)
                coloured += (layer.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        EXPECT_EQ(coloured, 0) << "round " << round;
        // Erasing leaves both the pen and the brush white, so whatever draws next must set its own
        // colour or its lines will not show on the white layer.
        EXPECT_EQ(canvas.Pen->Color, clWhite);
        EXPECT_EQ(canvas.Brush->Color, clWhite);
        EXPECT_EQ(canvas.Pen->Width, 2) << "the width is left alone";
        EXPECT_TRUE(Form1->RadioButton3->Checked());
        EXPECT_TRUE(Form1->RadioButton5->Checked());
        EXPECT_EQ(Form1->Label1->Caption(), "始点 (200,300)");
        EXPECT_EQ(Form1->Label2->Caption(), "終点 (600,300)");
        EXPECT_EQ(StartPoint.x, 200);
        EXPECT_EQ(StartPoint.y, 300);
        // The plane is indexed by x first, then y. This is the same spot, (939,350), that the
        // screenshot test reads as the primary's face, so the scene data has survived the erase.
        EXPECT_EQ(PlaneB[939][350], mcConcaveMirror);
    }
}

TEST_F(FormTest, ClosingShowsTheThreeLineMessageFirstAndCannotBeRefused)
{
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    // close() returns true only when the window accepted the closing.
    EXPECT_TRUE(Form1->close());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Message);
    const QStringList lines = boxes[0].text.split('\n');
    // Ends the test on any other count, as the lines are then read by index.
    ASSERT_EQ(lines.size(), 3) << boxes[0].text.toStdString();
    EXPECT_EQ(lines[0], "Photonwalk");
    EXPECT_TRUE(lines[1].contains("2010"));
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_FALSE(boxes[0].text.endsWith('\n'));
    EXPECT_FALSE(Form1->isVisible());
}

TEST(Sin45, IsTheSineOfAHairBelowAQuarterTurnSetOnceByTheUnit)
{
    // Compared exactly: the unit must use this very angle. It lies about 4.6e-9 below pi/4, which
    // makes the sine about 3.2e-9 smaller than that of a true 45 degrees.
    EXPECT_EQ(Sin45, std::sin(0.785398158845));
    EXPECT_NEAR(Sin45, 0.707106777967, 1e-12);
    // Guards against replacing the value with the mathematically exact one, which would differ
    // from the ninth decimal on: 0.707106777967 against 0.707106781187.
    EXPECT_NE(Sin45, std::sqrt(0.5));
    // A second initialisation leaves the value alone; only the first one sets it.
    const double kept = Sin45;
    // Zero serves as a marker: if the second initialisation assigned the value again, it would no
    // longer be 0 afterwards.
    Sin45 = 0;
    Unit1Initialization();
    EXPECT_EQ(Sin45, 0);
    Unit1Finalization();
    // Sin45 is global, so it has to be put back for the tests that run later in the same process.
    // The check above is an EXPECT, so this line is reached even when it fails.
    Sin45 = kept;
}
