#include "tests/support/FormFixture.h"

#include "app/toolkit/TApplication.h"
#include "scene/ScenePlane.h"
#include "ui/StartPoint.h"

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

void DragOnPicture(QPoint from, QPoint to)
{
    QTest::mousePress(Form1->Image2, Qt::LeftButton, {}, from);
    QTest::mouseMove(Form1->Image2, to);
    QTest::mouseRelease(Form1->Image2, Qt::LeftButton, {}, to);
}
