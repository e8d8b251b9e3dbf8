// What reaches the screen after presses and moves: only the changed part is repainted, and the
// screen still shows exactly the scene over the drawing.
#include "window/app/toolkit/TControls.h"
#include "tests/support/FormFixture.h"
#include "tests/support/ScreenLayers.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Notes every rectangle a widget is asked to paint.
struct PaintLog : QObject {
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted |= static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

class RepaintTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        QApplication::processEvents();
    }
    static void Click(QPoint at)
    {
        QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    static void Move(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), Form1->Image2->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Form1->Image2, &move);
        QApplication::processEvents();
    }
    // Every pixel of the picture on the screen is the scene's, or the drawing's where the scene is white.
    static void ExpectScreenShowsTheLayers(QPoint after)
    {
        QPoint first;
        EXPECT_EQ(PixelsNotShowingTheLayers(Form1->Image1->Picture->Bitmap()->Image(), first), 0)
            << "after the press at (" << after.x() << "," << after.y() << "), first wrong pixel at (" << first.x()
            << "," << first.y() << ")";
    }
};

TEST_F(RepaintTest, ARayRepaintsOnlyWhereItWasDrawn)
{
    Click(QPoint(200, 300)); // the start point: the layer's first use repaints all of it
    PaintLog drawing, scene;
    Form1->Image1->installEventFilter(&drawing);
    Form1->Image2->installEventFilter(&scene);
    Click(QPoint(200, 600)); // straight down to the lower wall at row 475, pen 2 wide
    ASSERT_GT(drawing.paints, 0) << "the new ray was never shown";
    const QRect around(195, 295, 11, 186);
    EXPECT_TRUE(around.contains(drawing.painted.boundingRect()))
        << "repainted " << drawing.painted.boundingRect().width() << " x " << drawing.painted.boundingRect().height();
    EXPECT_TRUE(around.contains(scene.painted.boundingRect()));
}

TEST_F(RepaintTest, APointerMoveRepaintsNeitherLayer)
{
    Click(QPoint(200, 300));
    PaintLog drawing, scene, readout;
    Form1->Image1->installEventFilter(&drawing);
    Form1->Image2->installEventFilter(&scene);
    Form1->Label2->installEventFilter(&readout);
    Move(QPoint(612, 345));
    EXPECT_EQ(drawing.paints, 0);
    EXPECT_EQ(scene.paints, 0);
    EXPECT_GT(readout.paints, 0) << "the read-out did not show the new position";
}

// Checked after every press: a later, larger repaint would hide a pixel an earlier one missed.
TEST_F(RepaintTest, TheScreenShowsTheSceneOverTheDrawingAfterEachPartialRepaint)
{
    struct Press {
        TRadioButton* kind;
        QPoint at;
    };
    const Press presses[] = {
        {Form1->RadioButton1, QPoint(200, 300)}, {Form1->RadioButton1, QPoint(200, 600)},
        {Form1->RadioButton1, QPoint(900, 250)}, {Form1->RadioButton3, QPoint(120, 420)},
        {Form1->RadioButton2, QPoint(640, 100)}, {Form1->RadioButton2, QPoint(700, 460)},
    };
    for (const Press& press : presses) {
        press.kind->SetChecked(true);
        Click(press.at);
        ExpectScreenShowsTheLayers(press.at);
    }
}


} // namespace
