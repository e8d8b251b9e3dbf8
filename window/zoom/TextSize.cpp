// The interface's text for a room: fonts at 100, 150 or 200 %, the picture keeping its pixels.
#include "window/zoom/TextSize.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

QFont ScaledFont(QFont font, int percent)
{
    const double factor = percent / 100.0;
    if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * factor)));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

void SetApplicationTextSize(int percent)
{
    // Kept from the first call, so that changes do not compound.
    static const QFont original = QApplication::font();
    QApplication::setFont(ScaledFont(original, percent));
}
