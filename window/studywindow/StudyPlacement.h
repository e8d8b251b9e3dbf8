// Where the study window opens: beside or below the main window where the screen has room, else in
// the screen's far corner, never over the main window's menu bar.
#pragma once

#include <QRect>
#include <QSize>

// The study window's frame for one of `size`, given the main window's frame, the screen row of the
// main window's menu bar's last row and the screen's available room. Beside it on the right, then
// on the left, then below; failing all, at the room's bottom-right corner, its top no higher than
// the row below the menu bar and its height cut to what is left there.
QRect StudyWindowFrame(const QRect& mainFrame, int menuBottom, QSize size, const QRect& room);
