// Where a window's frame goes to stand in the middle of the desktop.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner for a frame of `frame` size centred on `desktop`; a frame larger than the
// desktop keeps its top-left corner (and so its title bar) on the desktop, so that it can still be
// moved and closed.
QPoint DesktopCentre(QSize frame, QRect desktop);
