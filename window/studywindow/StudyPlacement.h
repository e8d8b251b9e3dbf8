// Where the study window opens: beside or below the main window where the screen has room, else
// inside the main window, so that it never covers the main window.
#pragma once

#include <QRect>
#include <QSize>
#include <optional>

// The study window's frame, and the main window's, which moves only to make room beside it.
struct StudyPlace {
    QRect study;
    QRect main;
};

// Where a study window of `size` goes, given the main window's frame and the screen's available
// room: beside it on the right, then on the left, then below, its top (or left) in line with the
// main window's as far as the room allows; else, on a screen wide enough for both side by side,
// on the right with the main window moved left to make room. None where the two do not fit side
// by side: then it belongs inside the main window.
std::optional<StudyPlace> StudyWindowFrame(const QRect& mainFrame, QSize size, const QRect& room);
