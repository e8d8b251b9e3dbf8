// Where the study window opens: beside or below the main window where the screen has room, else in
// the screen's far corner, never over the main window's menu bar.
#include "window/studywindow/StudyPlacement.h"

#include <algorithm>

QRect StudyWindowFrame(const QRect& mainFrame, int menuBottom, QSize size, const QRect& room)
{
    const int top = std::clamp(mainFrame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    if (mainFrame.right() + size.width() <= room.right())
        return {QPoint(mainFrame.right() + 1, top), size};
    if (mainFrame.left() - size.width() >= room.left())
        return {QPoint(mainFrame.left() - size.width(), top), size};
    if (mainFrame.bottom() + size.height() <= room.bottom()) {
        const int left = std::clamp(mainFrame.left(), room.left(), std::max(room.left(), room.right() + 1 - size.width()));
        return {QPoint(left, mainFrame.bottom() + 1), size};
    }
    const int below = std::max(room.top(), menuBottom + 1);
    const QSize fitted(std::min(size.width(), room.width()), std::min(size.height(), room.bottom() + 1 - below));
    return {QPoint(room.right() + 1 - fitted.width(), room.bottom() + 1 - fitted.height()), fitted};
}
