#include "tests/support/FormFixture.h"

#include "window/app/toolkit/TApplication.h"
#include "kernel/scene/ScenePlane.h"
#include "window/ui/StartPoint.h"

#include <QTest>
#include <cstdlib>

void ReleasePlaneB()
{
    if (!PlaneB)
        return;
    for (int x = 0; x < kPlaneWidth; ++x)
        std::free(PlaneB[x]);
    std::free(PlaneB);
    PlaneB = nullptr;
}

void FormTest::SetUp()
{
    SetBoxAnswerer([this](BoxKind kind, const QString& caption, const QString& text) {
        boxes.push_back({kind, caption, text});
    });
    StartPoint = {};
    MakeForm(Form1, Application);
    ASSERT_NE(Form1, nullptr);
    ASSERT_NE(PlaneB, nullptr);
}

void FormTest::TearDown()
{
    delete Form1;
    Form1 = nullptr;
    ReleasePlaneB();
    SetBoxAnswerer(nullptr);
}

QImage PanelPicture() { return Form1->Panel1->grab(QRect(0, 0, 1000, 700)).toImage().convertToFormat(QImage::Format_RGB32); }

void ClickOnPicture(QPoint at) { QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, at); }

void ScatterClicksInTheTube()
{
    Form1->RadioButton2->SetChecked(true);
    Form1->RadioButton4->SetChecked(true);
    ClickOnPicture({300, 350});
    for (QPoint end : {QPoint(900, 300), QPoint(700, 250), QPoint(100, 400), QPoint(950, 460)})
        ClickOnPicture(end);
}

void DragOnPicture(QPoint from, QPoint to)
{
    QTest::mousePress(Form1->Image2, Qt::LeftButton, {}, from);
    QTest::mouseMove(Form1->Image2, to);
    QTest::mouseRelease(Form1->Image2, Qt::LeftButton, {}, to);
}
