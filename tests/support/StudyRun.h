// A study run in the study window as a user starts it: the range typed in, 開始 pressed, the end awaited.
#pragma once

class StudyWindow;

// Sets the range and step (degrees), presses 開始 and waits for the run to end, however it ends;
// false when it did not end within two minutes.
bool RunStudyWindow(StudyWindow& window, double from, double to, double step);
