// Zoom on the real window: the layers scaled, the strip below them, presses mapped to scene pixels.
#include "window/export/WindowContent.h"
#include "tests/support/BenchFixture.h"
#include "window/ui/StartPoint.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ZoomTest : public BenchTest {
protected:
    // A press at a point of the scene layer as shown (widget pixels).
    static void PressShown(QPointF at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, Form1->Image2->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form1->Image2, &press);
    }
    static QImage Shown(QSize size)
    {
        return Form1->Panel1->grab(QRect(QPoint(0, 0), size)).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

TEST_F(ZoomTest, AtTwoHundredPercentEveryScenePixelIsTwoByTwoAndTheStripSitsBelow)
{
    QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, {200, 300});
    Form1->RadioButton2->SetChecked(true);
    QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, {450, 500});
    const QImage actual = Shown({1000, 700});
    // The strip's controls (the panel's right bevel is left out: at 200 % the panel is wider).
    const QImage strip = Form1->Panel1->grab(QRect(0, 700, 999, 45)).toImage();

    const QSize window = Form1->size();
    bench->Action("zoom200")->trigger();
    EXPECT_TRUE(bench->Action("zoom200")->isChecked());
    EXPECT_FALSE(bench->Action("zoom100")->isChecked());
    EXPECT_EQ(Form1->Image2->geometry(), QRect(0, 0, 2000, 1400));
    EXPECT_EQ(Form1->BitBtn1->geometry(), QRect(304, 1412, 57, 25));
    EXPECT_EQ(Form1->Panel1->size(), QSize(2000, 1445));
    EXPECT_EQ(Form1->size(), window) << "the window keeps its size; the picture scrolls inside it";
    const QImage doubled = Shown({2000, 1400});
    int differ = 0;
    QPoint first;
    for (int y = 0; y < 1400; ++y)
        for (int x = 0; x < 2000; ++x)
            if (doubled.pixel(x, y) != actual.pixel(x / 2, y / 2) && differ++ == 0)
                first = {x, y};
    EXPECT_EQ(differ, 0) << "first at (" << first.x() << "," << first.y() << "): " << std::hex << doubled.pixel(first)
                         << " instead of " << actual.pixel(first / 2);
    EXPECT_EQ(Form1->Panel1->grab(QRect(0, 1400, 999, 45)).toImage(), strip) << "the strip at its own size";

    // Either shown pixel of scene pixel (600, 300) is (600, 300) to the handler.
    for (const QPointF at : {QPointF(1200, 600), QPointF(1201.9, 601.9)}) {
        PressShown(at);
        EXPECT_EQ(Form1->Label2->Caption(), "終点 (600,300)");
    }

    bench->Action("zoom100")->trigger();
    EXPECT_EQ(Form1->Image2->geometry(), QRect(0, 0, 1000, 700));
    EXPECT_EQ(Form1->BitBtn1->geometry(), QRect(304, 712, 57, 25));
    EXPECT_EQ(Form1->size(), QSize(1000, bench->MenuBar().height() + 745 + bench->Status().height()));
    EXPECT_EQ(RasterPicture(ContentOf(*Form1, bench->History())), Shown({1000, 700}));
}

TEST_F(ZoomTest, FitToWindowKeepsTheAspectAndMapsPressesToTheScenePixelUnderThePointer)
{
    Form1->show(); // a hidden window hears of its new size only once shown
    bench->Action("zoomfit")->trigger();
    const int menu = bench->MenuBar().height();
    Form1->resize(1800, menu + 45 + 910 + bench->Status().height()); // 1.3 across the height, 1.8 across the width
    const double scale = bench->Zooming().Scale();
    EXPECT_DOUBLE_EQ(scale, 1.3);
    EXPECT_EQ(Form1->Image2->size(), QSize(1300, 910));
    EXPECT_EQ(Form1->BitBtn1->pos(), QPoint(304, 712 + 210));

    struct Case {
        QPointF shown;
        const char* readout;
    };
    const Case cases[] = {
        {{0, 0}, "終点 (0,0)"},
        {{1.29, 1.29}, "終点 (0,0)"},
        {{1.31, 2.61}, "終点 (1,2)"},
        {{1299.9, 909.9}, "終点 (999,699)"},
        {{650, 455}, "終点 (500,350)"},
    };
    Form1->RadioButton5->SetChecked(true);
    for (const Case& c : cases) {
        PressShown(c.shown);
        EXPECT_EQ(Form1->Label2->Caption(), QString::fromUtf8(c.readout)) << c.shown.x() << "," << c.shown.y();
    }
    EXPECT_EQ(Form1->Image1->Picture->Bitmap()->Width(), 1000) << "the drawing layer keeps the scene's size";
    EXPECT_EQ(Form1->Image1->Picture->Bitmap()->Height(), 700);
}

// The drawing layer's first bitmap is the picture's 1000 x 700 whatever the zoom when it is first
// used: a scaled size divided by its scale rounds, and a layer 998 wide never shows its last columns.
TEST_F(ZoomTest, TheDrawingLayerIsThePicturesSizeWhateverTheZoomAtItsFirstUse)
{
    Form1->show();
    const int menu = bench->MenuBar().height();
    for (const int pictureHeight : {177, 175, 180, 250, 301, 699, 910}) {
        SCOPED_TRACE(pictureHeight);
        Form1->Image1->ClearPicture();
        bench->Action("zoomfit")->trigger();
        Form1->resize(1800, menu + 45 + pictureHeight + bench->Status().height());
        Form1->RadioButton4->SetChecked(true);
        bench->History().Press(200, 300);
        const QImage& layer = Form1->Image1->Picture->Bitmap()->Image();
        EXPECT_EQ(layer.size(), QSize(1000, 700)) << "at " << bench->Zooming().Scale();
        bench->Action("zoom100")->trigger();
        EXPECT_EQ(Form1->Image1->Picture->Bitmap()->Image().size(), QSize(1000, 700));
    }
}

// Whatever the zoom of the drawing layer's first use, its last columns show once erased at 100 %:
// free space there is white like the rest, not the panel's face beneath a narrower layer.
TEST_F(ZoomTest, AfterAFirstUseAtAnyZoomAnEraseAtOneHundredPercentWhitensTheLastColumns)
{
    Form1->show();
    const int menu = bench->MenuBar().height();
    struct Case {
        const char* name;
        const char* entry;
        int pictureHeight; // of the window in fit mode; 0: the window as the entry leaves it
    };
    const Case cases[] = {{"fit, 998 wide by rounding", "zoomfit", 176}, {"fit, a quarter", "zoomfit", 175}, {"200 %", "zoom200", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1->Image1->ClearPicture();
        bench->Action(c.entry)->trigger();
        if (c.pictureHeight)
            Form1->resize(1800, menu + 45 + c.pictureHeight + bench->Status().height());
        Form1->RadioButton4->SetChecked(true);
        bench->History().Press(200, 300);
        bench->Action("zoom100")->trigger();
        bench->Erase();
        const QImage shown = Shown({1000, 700});
        for (const int x : {997, 998, 999})
            EXPECT_EQ(shown.pixel(x, 100) & 0xFFFFFF, 0xFFFFFFu) << "column " << x;
    }
}
