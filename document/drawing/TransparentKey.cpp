// The transparent colour of a picture laid over another.
#include "document/drawing/TransparentKey.h"

#include <new>

QImage WithoutBottomLeftColour(const QImage& image)
{
    const QRgb key = image.pixel(0, image.height() - 1);
    // Pixel by pixel on this thread rather than by convertToFormat, which splits a picture this
    // large among the pool's threads: when memory runs out while it hands the parts over, it throws
    // with parts still being written into a picture it has already freed.
    QImage copy(image.size(), QImage::Format_ARGB32);
    if (copy.isNull())
        throw std::bad_alloc();
    const bool bgr = image.format() == QImage::Format_BGR888;
    for (int y = 0; y < copy.height(); ++y) {
        const uchar* from = image.constScanLine(y);
        auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x) {
            const QRgb colour = bgr ? qRgb(from[3 * x + 2], from[3 * x + 1], from[3 * x]) : image.pixel(x, y);
            row[x] = colour == key ? 0 : colour;
        }
    }
    return copy;
}
