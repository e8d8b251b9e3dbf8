// The dialog's corner from the picture's, kept on the screen.
#include "window/starlight/DialogPlace.h"

#include <algorithm>

QPoint StarlightDialogPlace(const QRect& picture, QSize frame, const QRect& screen)
{
    const int x = std::clamp(picture.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width()));
    const int y = std::clamp(picture.bottom() + 1 - frame.height(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    return {x, y};
}
