// The workbench fixture: the window the program shows, its menus and views attached.
#include "tests/support/BenchFixture.h"

#include "window/app/toolkit/TControls.h"
#include "window/workbench/Workbench.h"

void BenchTest::SetUp()
{
    FormTest::SetUp();
    bench = &AttachWorkbench(*Form1);
}

void BenchTest::Click(int x, int y, TRadioButton* role)
{
    role->SetChecked(true);
    bench->History().Press(x, y);
}
