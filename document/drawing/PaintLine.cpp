// A rasterizer of the project's own: Qt's lines leave out the far pixel of the major axis, which
// for lines running left or up is the start rather than the end.
#include "document/drawing/PaintLine.h"

#include "kernel/trace/LineRaster.h"

#include <cassert>
#include <cstdint>

namespace {

// Pixel stores for the two layouts: 32-bit 0xffRRGGBB words, or blue, green, red bytes; with
// `onto`, only over pixels of that colour.
struct Store32 {
    QRgb rgb;
    std::optional<QRgb> onto;
    void operator()(std::uint8_t* line, int x) const
    {
        QRgb& pixel = reinterpret_cast<QRgb*>(line)[x];
        if (!onto || (pixel & 0xffffff) == (*onto & 0xffffff))
            pixel = rgb;
    }
};
struct Store24 {
    std::uint8_t blue, green, red;
    std::optional<QRgb> onto;
    void operator()(std::uint8_t* line, int x) const
    {
        std::uint8_t* pixel = line + 3 * x;
        if (onto && (pixel[0] != qBlue(*onto) || pixel[1] != qGreen(*onto) || pixel[2] != qRed(*onto)))
            return;
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
    }
};

template <class Store>
void Rasterize(QImage& image, QPoint from, QPoint to, int width, Store store)
{
    std::uint8_t* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const unsigned columns = static_cast<unsigned>(image.width());
    const unsigned rows = static_cast<unsigned>(image.height());
    ForEachLinePixel({from.x(), from.y()}, {to.x(), to.y()}, width, [&](int x, int y) {
        if (static_cast<unsigned>(x) < columns && static_cast<unsigned>(y) < rows)
            store(bits + y * bytesPerLine, x);
    });
}

} // namespace

QRect PaintLine(QImage& image, QPoint from, QPoint to, int width, QRgb colour, std::optional<QRgb> onlyOnto)
{
    width = width < 1 ? 1 : width;
    if (image.format() == QImage::Format_BGR888) {
        Rasterize(image, from, to, width,
                  Store24{static_cast<std::uint8_t>(qBlue(colour)), static_cast<std::uint8_t>(qGreen(colour)),
                          static_cast<std::uint8_t>(qRed(colour)), onlyOnto});
    } else if (!image.isNull()) {
        assert(image.depth() == 32);
        Rasterize(image, from, to, width, Store32{qRgb(qRed(colour), qGreen(colour), qBlue(colour)), onlyOnto});
    }
    // A wide pen reaches at most `width` pixels beyond the line's ends on either side.
    return QRect(from, to).normalized().adjusted(-width, -width, width, width) & image.rect();
}
