#include "window/app/toolkit/TCanvas.h"

#include "kernel/trace/LineRaster.h"
#include "window/app/toolkit/TBitmap.h"

#include <QPainter>
#include <cstdlib>

TCanvas::TCanvas(TBitmap& target) : target_(target) {}

TCanvas::~TCanvas() = default;

void TCanvas::Changed(const QRect& touched)
{
    target_.Changed();
    if (OnChange)
        OnChange(touched & target_.image_.rect());
}

void TCanvas::MoveTo(int x, int y) { pos_ = QPoint(x, y); }

namespace {

// Pixel stores for the two layouts: 32-bit 0xffRRGGBB words, or blue, green, red bytes.
struct Store32 {
    QRgb rgb;
    void operator()(std::uint8_t* line, int x) const { reinterpret_cast<QRgb*>(line)[x] = rgb; }
};
struct Store24 {
    std::uint8_t blue, green, red;
    void operator()(std::uint8_t* line, int x) const
    {
        std::uint8_t* pixel = line + 3 * x;
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
    }
};

// The canvas line (LineRaster.h), clipped to the image.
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

// A rasterizer of its own: Qt's lines leave out the far pixel of the major axis, which for
// lines running left or up is the start rather than the end.
void TCanvas::LineTo(int x, int y)
{
    const QPoint from = pos_;
    pos_ = QPoint(x, y);
    if (from == pos_ || held_)
        return;
    const int width = pen_.Width < 1 ? 1 : pen_.Width;
    const std::uint8_t red = pen_.Color & 0xFF, green = (pen_.Color >> 8) & 0xFF, blue = (pen_.Color >> 16) & 0xFF;
    if (target_.format_ == TPixelFormat::pf24bit)
        Rasterize(target_.image_, from, pos_, width, Store24{blue, green, red});
    else
        Rasterize(target_.image_, from, pos_, width, Store32{qRgb(red, green, blue)});
    // A wide pen reaches at most `width` pixels beyond the line's ends on either side.
    const QRect line = QRect(from, pos_).normalized();
    Changed(line.adjusted(-width, -width, width, width));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1 || held_)
        return;
    QPainter painter(&target_.image_);
    painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), ToQColor(brush_.Color));
    // The outline is centred on the border pixels, as a wide pen would draw it.
    painter.setPen(QPen(ToQColor(pen_.Color), pen_.Width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    const int reach = pen_.Width < 1 ? 1 : pen_.Width;
    Changed(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).adjusted(-reach, -reach, reach, reach));
}
