// The study window driven through its own spin boxes and button, as the tests of several rooms need.
#include "tests/support/StudyRun.h"

#include "window/studywindow/StudyWindow.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>

bool RunStudyWindow(StudyWindow& window, double from, double to, double step)
{
    window.findChild<QDoubleSpinBox*>("from")->setValue(from);
    window.findChild<QDoubleSpinBox*>("to")->setValue(to);
    window.findChild<QDoubleSpinBox*>("step")->setValue(step);
    QSignalSpy finished(&window, &StudyWindow::RunFinished);
    window.findChild<QPushButton*>("start")->click();
    return finished.wait(120000);
}
