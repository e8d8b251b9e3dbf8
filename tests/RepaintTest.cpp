// What reaches the screen after presses and moves: only the changed part is repainted, and the
// screen still shows exactly the scene over the drawing.
#include "app/toolkit/TControls.h"
#include "tests/support/FormFixture.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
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
    // The window as the screen holds it now (the offscreen platform reads its backing store).
    static QImage Screen()
    {
        return QGuiApplication::primaryScreen()->grabWindow(Form1->winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    // Every pixel of the picture on the screen is the scene's, or the drawing's where the scene is white.
    static void ExpectScreenShowsTheLayers(QPoint after)
    {
        const QImage screen = Screen();
        ASSERT_GE(screen.width(), 1000);
        ASSERT_GE(screen.height(), 700);
        const QImage& scene = Form1->Image2->Picture->Bitmap()->Image();
        const QImage& drawing = Form1->Image1->Picture->Bitmap()->Image();
        const QPoint origin = Form1->Image2->mapTo(Form1, QPoint(0, 0));
        const QRgb transparent = scene.pixel(0, 699);
        long wrong = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < 1000; ++x) {
                const QRgb expected = scene.pixel(x, y) == transparent ? drawing.pixel(x, y) : scene.pixel(x, y);
                if ((screen.pixel(origin + QPoint(x, y)) & 0xFFFFFF) != (expected & 0xFFFFFF) && wrong++ == 0)
                    first = QPoint(x, y);
            }
        EXPECT_EQ(wrong, 0) << "after the press at (" << after.x() << "," << after.y() << "), first wrong pixel at ("
                            << first.x() << "," << first.y() << ")";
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
