// A fresh main window with its workbench attached, and presses recorded as the picture takes them.
#pragma once

#include "tests/support/FormFixture.h"

class TRadioButton;
class Workbench;

class BenchTest : public FormTest {
protected:
    void SetUp() override;

    // A press at the picture's pixel (x, y) with `role` (start or end) chosen, recorded as a step.
    void Click(int x, int y, TRadioButton* role);

    Workbench* bench = nullptr;
};
