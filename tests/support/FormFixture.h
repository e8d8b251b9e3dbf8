// A fresh main window for each test, with every message box recorded and answered at once.
#pragma once

#include "window/app/Unit1.h"
#include "window/app/toolkit/MessageBox.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

struct ShownBox {
    BoxKind kind;
    QString caption;
    QString text;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boxes shown since the test began, in order.
    std::vector<ShownBox> boxes;
};

// Gives back the global plane; the program itself never does, but each test makes its own.
void ReleasePlaneB();

// The picture as the panel shows it now, drawing and scene together.
QImage PanelPicture();

// A left click on the picture's pixel `at`.
void ClickOnPicture(QPoint at);

// Scatter rays from a start inside the tube at (300, 350), some of them onto its bottom wall and
// toward where baffles stand in the samples.
void ScatterClicksInTheTube();

// A drag with the left button across the picture, from press to release.
void DragOnPicture(QPoint from, QPoint to);
