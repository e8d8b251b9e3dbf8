// Where the starlight dialog opens: at the bottom left of the picture, below the tube's light
// rather than over it, since the picture follows the dialog while it is open.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner for a dialog whose frame is `frame`, its bottom on the bottom of `picture`
// (the part of the picture shown, in screen coordinates) and its left on the picture's left,
// moved as little as needed to lie inside `screen`.
QPoint StarlightDialogPlace(const QRect& picture, QSize frame, const QRect& screen);
