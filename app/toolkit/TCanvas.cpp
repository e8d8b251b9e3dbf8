#include "app/toolkit/TCanvas.h"

#include "app/toolkit/TBitmap.h"

#include <QPainter>
#include <cstdlib>

TCanvas::TCanvas(TBitmap& target) : target_(target) {}

TCanvas::~TCanvas() = default;

void TCanvas::Changed()
{
    target_.Changed();
    if (OnChange)
        OnChange();
}

void TCanvas::MoveTo(int x, int y) { pos_ = QPoint(x, y); }

namespace {

// Writes pixels of one colour straight into the image's rows, clipped to the image.
class PixelWriter {
public:
    PixelWriter(QImage& image, bool bgr, TColor colour)
        : bits_(image.bits()), bytesPerLine_(image.bytesPerLine()), width_(image.width()), height_(image.height()),
          bgr_(bgr), red_(colour & 0xFF), green_((colour >> 8) & 0xFF), blue_((colour >> 16) & 0xFF),
          rgb_(qRgb(red_, green_, blue_))
    {
    }

    void Put(int x, int y) const
    {
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_) ||
            static_cast<unsigned>(y) >= static_cast<unsigned>(height_))
            return;
        std::uint8_t* line = bits_ + y * bytesPerLine_;
        if (bgr_) {
            std::uint8_t* pixel = line + 3 * x;
            pixel[0] = blue_;
            pixel[1] = green_;
            pixel[2] = red_;
        } else {
            reinterpret_cast<QRgb*>(line)[x] = rgb_;
        }
    }

private:
    std::uint8_t* bits_;
    qsizetype bytesPerLine_;
    int width_, height_;
    bool bgr_;
    std::uint8_t red_, green_, blue_;
    QRgb rgb_;
};

} // namespace

// A rasterizer of its own: Qt's lines leave out the far pixel of the major axis, which for
// lines running left or up is the start rather than the end.
void TCanvas::LineTo(int x, int y)
{
    const QPoint from = pos_;
    pos_ = QPoint(x, y);
    const int dx = std::abs(x - from.x());
    const int dy = std::abs(y - from.y());
    if (dx == 0 && dy == 0)
        return;
    const PixelWriter writer(target_.image_, target_.format_ == TPixelFormat::pf24bit, pen_.Color);
    // A wide pen widens each pixel across the major axis: flat ends, the end pixel still left out.
    const int width = pen_.Width < 1 ? 1 : pen_.Width;
    const int across = -(width / 2);
    const bool acrossIsVertical = dx >= dy;
    const int sx = x > from.x() ? 1 : -1;
    const int sy = y > from.y() ? 1 : -1;
    int px = from.x();
    int py = from.y();
    // Bresenham: one pixel per step of the major axis.
    int error = dx - dy;
    for (int steps = std::max(dx, dy); steps > 0; --steps) {
        if (width == 1) {
            writer.Put(px, py);
        } else {
            for (int k = across; k < across + width; ++k)
                acrossIsVertical ? writer.Put(px, py + k) : writer.Put(px + k, py);
        }
        const int twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            px += sx;
        }
        if (twice < dx) {
            error += dx;
            py += sy;
        }
    }
    Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    QPainter painter(&target_.image_);
    painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), ToQColor(brush_.Color));
    // The outline is centred on the border pixels, as a wide pen would draw it.
    painter.setPen(QPen(ToQColor(pen_.Color), pen_.Width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    Changed();
}
