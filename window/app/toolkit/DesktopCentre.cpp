/*
 * Halves the spare room on each axis, clamped to the desktop's edge: 1200 on 1000 gives -100, so
 * 0.
 */
#include "window/app/toolkit/DesktopCentre.h"

#include <algorithm>

QPoint DesktopCentre(QSize frame, QRect desktop)
{
    const int x = desktop.left() + (desktop.width() - frame.width()) / 2;
    const int y = desktop.top() + (desktop.height() - frame.height()) / 2;
    return {std::max(x, desktop.left()), std::max(y, desktop.top())};
}
