// The transparent colour of a picture laid over another.
#include "document/drawing/TransparentKey.h"

QImage WithoutBottomLeftColour(const QImage& image)
{
    const QRgb key = image.pixel(0, image.height() - 1);
    QImage copy = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < copy.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            if (row[x] == key)
                row[x] = 0;
    }
    return copy;
}
