// Where the study window opens: beside or below the main window where the screen has room, else
// inside the main window, so that it never covers the main window.
#include "window/studywindow/StudyPlacement.h"

#include <algorithm>

std::optional<StudyPlace> StudyWindowFrame(const QRect& mainFrame, QSize size, const QRect& room)
{
    const int top = std::clamp(mainFrame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    const bool tallEnough = size.height() <= room.height();
    if (tallEnough && mainFrame.right() + size.width() <= room.right())
        return StudyPlace{{QPoint(mainFrame.right() + 1, top), size}, mainFrame};
    if (tallEnough && mainFrame.left() - size.width() >= room.left())
        return StudyPlace{{QPoint(mainFrame.left() - size.width(), top), size}, mainFrame};
    if (size.width() <= room.width() && mainFrame.bottom() + size.height() <= room.bottom()) {
        const int left = std::clamp(mainFrame.left(), room.left(), std::max(room.left(), room.right() + 1 - size.width()));
        return StudyPlace{{QPoint(left, mainFrame.bottom() + 1), size}, mainFrame};
    }
    // A main window in the middle of a screen wide enough for both: it steps aside.
    if (tallEnough && mainFrame.width() + size.width() <= room.width() && room.contains(mainFrame)) {
        const QRect moved = mainFrame.translated(room.right() + 1 - size.width() - mainFrame.right() - 1, 0);
        return StudyPlace{{QPoint(moved.right() + 1, top), size}, moved};
    }
    return std::nullopt;
}
