// Where the study window opens on the real window, screen by screen: beside the main window where
// the screen has room, else inside it in a tab under the menu bar, covering none of it.
#include "tests/support/BenchFixture.h"
#include "window/studywindow/StudyWindow.h"
#include "window/workbench/Workbench.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QScreen* ScreenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

class StudyPlaceTest : public BenchTest {
protected:
    void OpenOn(QScreen* screen)
    {
        ASSERT_NE(screen, nullptr);
        Form1->setScreen(screen);
        Form1->move(screen->geometry().topLeft());
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->availableGeometry().contains(Form1->frameGeometry()) &&
                                                 (!Form1->isMaximized() || Form1->frameGeometry().size() == screen->availableGeometry().size()); }));
    }
    StudyWindow* Study() const { return Form1->findChild<StudyWindow*>(); }
    QTabBar& Tabs() const { return bench->Zooming().Tabs(); }
};

} // namespace

TEST_F(StudyPlaceTest, OnTheDeskBesideTheMainWindowKeptAboveIt)
{
    OpenOn(ScreenNamed(QStringLiteral("desk")));
    bench->OpenStudy();
    StudyWindow* study = Study();
    ASSERT_NE(study, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(study));
    EXPECT_TRUE(study->isWindow());
    EXPECT_EQ(study->windowType(), Qt::Tool);
    EXPECT_EQ(study->frameGeometry().left(), Form1->frameGeometry().right() + 1) << "on the right, touching";
    EXPECT_EQ(study->frameGeometry().top(), Form1->frameGeometry().top());
    EXPECT_FALSE(study->frameGeometry().intersects(Form1->frameGeometry()));
    EXPECT_FALSE(Tabs().isVisible()) << "no tabs in a window that has nothing inside";
    study->close();
}

// On the 1024 x 768 projector, on a screen hardly wider than the window and on one three times
// scaled, the main window fills the screen: the study goes into a tab beside the picture's.
TEST_F(StudyPlaceTest, OnScreensWithNoRoomBesideItInsideTheMainWindowInATab)
{
    for (const char* name : {"projector", "narrow", "tripled"}) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        OpenOn(ScreenNamed(QString::fromLatin1(name)));
        const double fitBefore = bench->Zooming().Scale();
        QScrollArea& view = bench->Zooming().View();
        bench->OpenStudy();
        StudyWindow* study = Study();
        ASSERT_NE(study, nullptr);
        EXPECT_FALSE(study->isWindow());
        EXPECT_EQ(study->parentWidget(), Form1);
        ASSERT_TRUE(Tabs().isVisible());
        ASSERT_EQ(Tabs().count(), 2);
        EXPECT_EQ(Tabs().tabText(1), study->windowTitle());
        EXPECT_EQ(Tabs().currentIndex(), 1);
        EXPECT_TRUE(study->isVisible());
        EXPECT_FALSE(view.isVisible());
        // Below the menu bar and the tabs, above the status line, the window's whole width.
        const QRect menus = bench->MenuBar().geometry();
        EXPECT_EQ(Tabs().geometry().top(), menus.bottom() + 1);
        EXPECT_EQ(study->geometry(), QRect(0, Tabs().geometry().bottom() + 1, Form1->width(),
                                           bench->Status().geometry().top() - Tabs().geometry().bottom() - 1));
        EXPECT_FALSE(study->geometry().intersects(menus));

        // The picture's tab: the picture again, fitted to the rows the tabs leave.
        Tabs().setCurrentIndex(0);
        EXPECT_TRUE(view.isVisible());
        EXPECT_FALSE(study->isVisible());
        EXPECT_EQ(view.geometry(), study->geometry());
        EXPECT_LE(bench->Zooming().Scale(), fitBefore);
        // Asked for again: the same study, its tab forward.
        bench->OpenStudy();
        EXPECT_EQ(Study(), study);
        EXPECT_EQ(Form1->findChildren<StudyWindow*>().size(), 1);
        EXPECT_EQ(Tabs().currentIndex(), 1);
        EXPECT_TRUE(study->isVisible());

        // Its tab's close button: the tabs go and the picture takes the rows back.
        QWidget* closer = Tabs().tabButton(1, QTabBar::RightSide) ? Tabs().tabButton(1, QTabBar::RightSide) : Tabs().tabButton(1, QTabBar::LeftSide);
        ASSERT_NE(closer, nullptr);
        EXPECT_EQ(Tabs().tabButton(0, QTabBar::RightSide), nullptr) << "the picture's tab cannot be closed";
        QTest::mouseClick(closer, Qt::LeftButton);
        EXPECT_FALSE(study->isVisible());
        EXPECT_FALSE(Tabs().isVisible());
        EXPECT_TRUE(view.isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.geometry().top() == menus.bottom() + 1; }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return bench->Zooming().Scale() == fitBefore; }));
        // And once more from the menu: inside again, with its runs.
        bench->OpenStudy();
        EXPECT_EQ(Study(), study);
        EXPECT_TRUE(Tabs().isVisible());
        EXPECT_TRUE(study->isVisible());
    }
}
