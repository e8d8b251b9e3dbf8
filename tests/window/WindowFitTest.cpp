// The window on screens of every size: opened within the screen, scrolled at 200 %, the strip's
// controls within reach, clicks landing on the scene pixel under the pointer, and full screen.
#include "tests/support/BenchFixture.h"
#include "window/app/settings/ProgramSettings.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace {

// The offscreen screens the test entry sets up (tests/support/TestMain.cpp).
QScreen* ScreenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

QRect GlobalRect(const QWidget* widget) { return {widget->mapToGlobal(QPoint(0, 0)), widget->size()}; }

class WindowFitTest : public BenchTest {
protected:
    // Opens the window on a screen, as the program's start does, and waits until it stands there.
    void OpenOn(QScreen* screen)
    {
        ASSERT_NE(screen, nullptr);
        Form1->setScreen(screen);
        Form1->move(screen->geometry().topLeft());
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        // The window system tells its new size a turn of the event loop later.
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->availableGeometry().contains(Form1->frameGeometry()) &&
                                                 (!Form1->isMaximized() || Form1->frameGeometry().size() == screen->availableGeometry().size()); }))
            << "frame " << Form1->frameGeometry().width() << "x" << Form1->frameGeometry().height();
    }
    // A left click where the window shows `at` (its client's coordinates), found as a pointer's would be.
    static void ClickWindow(QPoint at) { QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, at); }
    QSize WholeAtActualSize() const
    {
        return {1000, bench->MenuBar().height() + 745 + bench->Status().height()};
    }
};

} // namespace

TEST_F(WindowFitTest, OpensWithinItsScreenMaximisedAndFittedWhenTheWholeWindowDoesNotFit)
{
    struct Case {
        const char* screen;
        bool maximised;
    };
    const Case cases[] = {
        {"desk", false},      // 2560 x 1600: as it always opened
        {"projector", true},  // 1024 x 768: too low for 745 rows, the menu bar and the status line
        {"narrow", true},     // 1002 wide: 1000 and the frame's borders do not go in
        {"tripled", true},    // 533 x 400: a 1600-pixel screen at three times the scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        TearDown();
        SetUp();
        QScreen* screen = ScreenNamed(QString::fromLatin1(c.screen));
        OpenOn(screen);
        const QRect room = screen->availableGeometry();
        EXPECT_TRUE(room.contains(Form1->frameGeometry()));
        EXPECT_EQ(Form1->isMaximized(), c.maximised);
        EXPECT_EQ(bench->IsFit(), c.maximised);
        EXPECT_EQ(bench->Action("zoomfit")->isChecked(), c.maximised);
        EXPECT_EQ(bench->Action("zoom100")->isChecked(), !c.maximised);
        QScrollArea& view = bench->Zooming().View();
        if (!c.maximised) {
            EXPECT_EQ(Form1->size(), WholeAtActualSize());
            EXPECT_EQ(Form1->Image2->size(), QSize(1000, 700));
        } else {
            // The picture fits the view across or down, whole and unscrolled.
            const QSize picture = Form1->Image2->size();
            const QSize viewport = view.viewport()->size();
            EXPECT_LE(picture.width(), viewport.width());
            EXPECT_LE(picture.height() + 45, viewport.height());
            EXPECT_TRUE(std::abs(picture.width() - viewport.width()) <= 1 ||
                        std::abs(picture.height() + 45 - viewport.height()) <= 1)
                << picture.width() << "x" << picture.height() << " in " << viewport.width() << "x" << viewport.height();
            EXPECT_FALSE(view.verticalScrollBar()->isVisible());
        }

        // Every control of the strip can be brought onto the screen and answers a click there.
        const std::vector<std::pair<QWidget*, std::function<bool()>>> controls{
            {Form1->RadioButton2, [] { return Form1->RadioButton2->Checked(); }},
            {Form1->RadioButton3, [] { return Form1->RadioButton3->Checked(); }},
            {Form1->RadioButton1, [] { return Form1->RadioButton1->Checked(); }},
            {Form1->BitBtn1, [] { return !Form1->Image1->Picture->Empty(); }},
            {Form1->RadioButton5, [] { return Form1->RadioButton5->Checked(); }},
            {Form1->RadioButton4, [] { return Form1->RadioButton4->Checked(); }},
            {Form1->Label1, nullptr}, // the coordinates, which answer the picture's clicks below
            {Form1->Label2, nullptr},
        };
        for (const auto& [control, answered] : controls) {
            SCOPED_TRACE(control->objectName().toStdString());
            view.ensureWidgetVisible(control, 0, 0);
            const QRect onScreen = GlobalRect(control);
            EXPECT_TRUE(screen->geometry().contains(onScreen));
            EXPECT_TRUE(GlobalRect(view.viewport()).contains(onScreen));
            if (!answered)
                continue;
            EXPECT_FALSE(answered()) << "already so before the click";
            ClickWindow(Form1->mapFromGlobal(onScreen.center()));
            EXPECT_TRUE(answered());
        }
        // The read-outs answer a click on the picture with the scene pixel under the pointer.
        view.ensureWidgetVisible(Form1->Image2, 0, 0);
        const double scale = bench->Zooming().Scale();
        const QPoint shown(40, 60);
        ClickWindow(Form1->Image2->mapTo(Form1, shown));
        const QRegularExpressionMatch read =
            QRegularExpression(QStringLiteral("^始点 \\((\\d+),(\\d+)\\)$")).match(Form1->Label1->Caption());
        ASSERT_TRUE(read.hasMatch()) << Form1->Label1->Caption().toStdString();
        const QPoint pixel(read.captured(1).toInt(), read.captured(2).toInt());
        EXPECT_EQ(Form1->Label2->Caption(), QStringLiteral("終点 (%1,%2)").arg(pixel.x()).arg(pixel.y()));
        for (const auto& [at, of] : {std::pair{shown.x(), pixel.x()}, std::pair{shown.y(), pixel.y()}}) {
            EXPECT_LE(of * scale, at + 1e-9) << "scene pixel " << of << " at scale " << scale;
            EXPECT_GT((of + 1) * scale, at - 1e-9) << "scene pixel " << of << " at scale " << scale;
        }
    }
}

TEST_F(WindowFitTest, AtTwoHundredPercentTheWindowKeepsItsSizeAndClicksLandUnderThePointerAtEveryScroll)
{
    OpenOn(ScreenNamed(QStringLiteral("desk")));
    const QSize before = Form1->size();
    bench->Action("zoom200")->trigger();
    EXPECT_EQ(Form1->size(), before);
    QScrollArea& view = bench->Zooming().View();
    QScrollBar& across = *view.horizontalScrollBar();
    QScrollBar& down = *view.verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return across.isVisible() && down.isVisible(); }));
    // The bars reach the panel's far edges and no further.
    EXPECT_EQ(across.maximum(), 2000 - view.viewport()->width());
    EXPECT_EQ(down.maximum(), 1445 - view.viewport()->height());

    struct Case {
        QPoint scroll;
        QPoint inViewport;
        const char* readout;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, "終点 (0,0)"},
        {{0, 0}, {401, 301}, "終点 (200,150)"},
        {{300, 250}, {101, 51}, "終点 (200,150)"},
        {{301, 251}, {100, 50}, "終点 (200,150)"},
        {{1000, 700}, {0, 0}, "終点 (500,350)"},
        {{1013, 711}, {3, 5}, "終点 (508,358)"},
    };
    Form1->RadioButton5->SetChecked(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readout);
        across.setValue(c.scroll.x());
        down.setValue(c.scroll.y());
        ASSERT_EQ(QPoint(across.value(), down.value()), c.scroll);
        ClickWindow(view.viewport()->mapTo(Form1, c.inViewport));
        EXPECT_EQ(Form1->Label2->Caption(), QString::fromUtf8(c.readout));
        // The strip stays in view at the view's bottom while the picture scrolls under it.
        for (QWidget* control : {static_cast<QWidget*>(Form1->BitBtn1), static_cast<QWidget*>(Form1->GroupBox1), static_cast<QWidget*>(Form1->Label2)})
            EXPECT_TRUE(GlobalRect(view.viewport()).contains(GlobalRect(control))) << control->objectName().toStdString();
        EXPECT_EQ(GlobalRect(Form1->BitBtn1).top() - 12 + 45, GlobalRect(view.viewport()).bottom() + 1);
    }
    // Scrolled to the end, the strip stands below the picture's last row, as at 100 %.
    across.setValue(0);
    down.setValue(down.maximum());
    EXPECT_EQ(Form1->BitBtn1->geometry(), QRect(304, 1412, 57, 25));
    EXPECT_FALSE(Form1->Panel1->findChild<QWidget*>(QStringLiteral("StripFace"))->isVisible());
    // Scrolled to the top, the strip on its face over the picture, its buttons the ones a click reaches.
    down.setValue(0);
    EXPECT_TRUE(Form1->Panel1->findChild<QWidget*>(QStringLiteral("StripFace"))->isVisible());
    ASSERT_TRUE(GlobalRect(view.viewport()).contains(GlobalRect(Form1->BitBtn1)));
    EXPECT_EQ(Form1->childAt(Form1->mapFromGlobal(GlobalRect(Form1->BitBtn1).center())), Form1->BitBtn1);

    bench->Action("zoom100")->trigger();
    EXPECT_EQ(Form1->size(), WholeAtActualSize());
    EXPECT_EQ(QPoint(across.value(), down.value()), QPoint(0, 0));
    EXPECT_FALSE(across.isVisible());
    EXPECT_FALSE(down.isVisible());
}

TEST_F(WindowFitTest, FullScreenFitsThePictureToTheScreenAndEscapeOrF11LeavesIt)
{
    struct Case {
        const char* name;
        Qt::Key leave;
    };
    for (const Case c : {Case{"Esc", Qt::Key_Escape}, Case{"F11", Qt::Key_F11}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        QScreen* desk = ScreenNamed(QStringLiteral("desk"));
        OpenOn(desk);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        const QRect normal = Form1->geometry();
        QAction* entry = bench->Action("fullscreen");
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->isChecked());
        // Esc means nothing to the window outside full screen.
        QTest::keyClick(Form1, Qt::Key_Escape);
        EXPECT_FALSE(Form1->isFullScreen());

        QTest::keyClick(Form1, Qt::Key_F11);
        EXPECT_TRUE(Form1->isFullScreen());
        EXPECT_TRUE(entry->isChecked());
        EXPECT_TRUE(bench->IsFit());
        ASSERT_TRUE(QTest::qWaitFor([&] { return Form1->geometry() == desk->geometry(); }));
        // 2560 x 1600: the height sets the scale.
        const int room = 1600 - bench->MenuBar().height() - bench->Status().height() - 45;
        EXPECT_EQ(Form1->Image2->height(), room);
        EXPECT_NEAR(bench->Zooming().Scale(), room / 700.0, 1e-9);

        QTest::keyClick(Form1, c.leave);
        EXPECT_FALSE(Form1->isFullScreen());
        EXPECT_FALSE(entry->isChecked());
        EXPECT_TRUE(bench->IsActual()) << "the zoom of before comes back";
        ASSERT_TRUE(QTest::qWaitFor([&] { return Form1->geometry() == normal; }));
        EXPECT_EQ(Form1->Image2->size(), QSize(1000, 700));
    }
}

// On the 1024 x 768 projector at each text size: the window within the screen with the picture
// fitted whole, its text grown, and the strip's controls, grown with it, in rows where one row
// does not fit: none of them cut off at the window's edge, none over another, each answering a click.
TEST_F(WindowFitTest, OnAProjectorEveryTextSizeKeepsTheWindowOnTheScreenAndTheStripWithinReach)
{
    struct Case {
        int percent;
        int rows; // the controls span 80 .. 932 at 100 %, 808 of it their widths: one row fits 1024 only unscaled
        QSize box;    // 種類, 209 x 35 at 100 %
        QRect scatter; // 散乱 inside it, (80, 16) 49 x 17 at 100 %
    };
    const Case cases[] = {
        {100, 1, {209, 35}, {80, 16, 49, 17}},
        {150, 2, {314, 53}, {120, 24, 74, 26}}, // halves rounded up
        {200, 3, {418, 70}, {160, 32, 98, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        TearDown();
        SetUp();
        bench->SetTextSize(c.percent);
        QScreen* projector = ScreenNamed(QStringLiteral("projector"));
        OpenOn(projector);
        EXPECT_TRUE(projector->availableGeometry().contains(Form1->frameGeometry()));
        EXPECT_TRUE(bench->IsFit());
        EXPECT_EQ(Form1->font().pixelSize(), 12 * c.percent / 100);
        EXPECT_EQ(Form1->RadioButton1->font().pixelSize(), 12 * c.percent / 100) << "the strip's text follows";
        const int rowHeight = (45 * c.percent + 50) / 100;
        QScrollArea& view = bench->Zooming().View();
        const QSize picture = Form1->Image2->size();
        EXPECT_EQ(Form1->Panel1->height(), picture.height() + c.rows * rowHeight);
        EXPECT_LE(picture.height() + c.rows * rowHeight, view.viewport()->height()) << "the strip below the picture, unscrolled";
        EXPECT_LE(picture.width(), view.viewport()->width());
        EXPECT_FALSE(view.verticalScrollBar()->isVisible());
        if (c.percent > 100) {
            EXPECT_FALSE(view.horizontalScrollBar()->isVisible()) << "wrapped, the strip needs no scrolling";
        }
        // Printed for the record: how large the picture still is.
        std::printf("text %d %%: picture %dx%d (scale %.3f), strip %d rows\n", c.percent, picture.width(), picture.height(),
                    bench->Zooming().Scale(), c.rows);

        std::vector<QWidget*> strip{Form1->GroupBox1, Form1->BitBtn1, Form1->GroupBox3, Form1->GroupBox2, Form1->Image3};
        for (QWidget* control : strip) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_TRUE(GlobalRect(view.viewport()).contains(GlobalRect(control)));
            EXPECT_GE(control->y(), picture.height());
            for (QWidget* other : strip)
                EXPECT_TRUE(other == control || !control->geometry().intersects(other->geometry())) << other->objectName().toStdString();
        }
        // The strip's controls grew by the text size, whatever row they stand in.
        EXPECT_EQ(Form1->GroupBox1->size(), c.box);
        EXPECT_EQ(Form1->RadioButton2->geometry(), c.scatter);
        QTest::mouseClick(Form1->RadioButton2, Qt::LeftButton, {}, Form1->RadioButton2->rect().center());
        EXPECT_TRUE(Form1->RadioButton2->Checked());
        QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton, {}, Form1->BitBtn1->rect().center());
        EXPECT_FALSE(Form1->Image1->Picture->Empty()) << "消去 answered";
    }
}

// 表示 > 文字の大きさ changes the open window at once and is remembered for the next; back at 100 %
// every control of the strip stands where the description puts it, and the picture never changed.
TEST_F(WindowFitTest, TheTextSizeChosenIsRememberedAndOneHundredPercentIsTheWindowAsItWas)
{
    QScreen* desk = ScreenNamed(QStringLiteral("desk"));
    OpenOn(desk);
    std::map<QString, QRect> before; // by name: the window is made anew below
    for (QWidget* part : Form1->Panel1->findChildren<QWidget*>())
        before[part->objectName()] = part->geometry();
    const QFont applicationFont = QApplication::font();
    QMenu* sizes = bench->MenuBar().findChild<QMenu*>(QStringLiteral("textsize"));
    ASSERT_NE(sizes, nullptr);
    ASSERT_EQ(sizes->actions().size(), 3);
    EXPECT_TRUE(sizes->actions()[0]->isChecked());

    sizes->actions()[1]->trigger();
    EXPECT_TRUE(sizes->actions()[1]->isChecked());
    EXPECT_EQ(bench->TextSize(), 150);
    EXPECT_EQ(Form1->font().pixelSize(), 18);
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), applicationFont.pointSizeF() * 1.5) << "dialogs and menus";
    EXPECT_EQ(Form1->Image2->size(), QSize(1000, 700)) << "the picture keeps its scale";
    EXPECT_DOUBLE_EQ(bench->Zooming().Scale(), 1);
    // 2560 wide: the description's arrangement, grown, in one row 1500 wide.
    EXPECT_EQ(Form1->BitBtn1->geometry(), QRect(456, 700 + 18, 86, 38));
    EXPECT_EQ(Form1->Panel1->size(), QSize(1500, 700 + 68));
    EXPECT_EQ(ProgramSettings().value(QStringLiteral("view/textsize")).toInt(), 150);

    TearDown();
    SetUp();
    EXPECT_EQ(bench->TextSize(), 150) << "remembered";
    EXPECT_EQ(Form1->font().pixelSize(), 18);
    bench->MenuBar().findChild<QMenu*>(QStringLiteral("textsize"))->actions()[0]->trigger();
    OpenOn(desk);
    EXPECT_EQ(Form1->font().pixelSize(), 12);
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), applicationFont.pointSizeF());
    for (QWidget* part : Form1->Panel1->findChildren<QWidget*>())
        if (!part->objectName().isEmpty()) {
            EXPECT_EQ(part->geometry(), before[part->objectName()]) << part->objectName().toStdString();
        }
    EXPECT_EQ(Form1->size(), WholeAtActualSize());
}
