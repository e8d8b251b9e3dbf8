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

// One pixel of a line, widened across the major axis to the pen's width (a flat cap), clipped.
void TCanvas::Plot(int x, int y, bool acrossIsVertical)
{
    QImage& image = target_.image_;
    const int width = pen_.Width < 1 ? 1 : pen_.Width;
    const int first = (acrossIsVertical ? y : x) - width / 2;
    const int x0 = acrossIsVertical ? x : first, x1 = acrossIsVertical ? x + 1 : first + width;
    const int y0 = acrossIsVertical ? first : y, y1 = acrossIsVertical ? first + width : y + 1;
    const std::uint8_t red = pen_.Color & 0xFF, green = (pen_.Color >> 8) & 0xFF, blue = (pen_.Color >> 16) & 0xFF;
    for (int row = std::max(y0, 0); row < std::min(y1, image.height()); ++row) {
        std::uint8_t* line = image.scanLine(row);
        for (int column = std::max(x0, 0); column < std::min(x1, image.width()); ++column) {
            if (target_.format_ == TPixelFormat::pf24bit) {
                std::uint8_t* pixel = line + 3 * column;
                pixel[0] = blue;
                pixel[1] = green;
                pixel[2] = red;
            } else {
                reinterpret_cast<QRgb*>(line)[column] = qRgb(red, green, blue);
            }
        }
    }
}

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
    const int sx = x > from.x() ? 1 : -1;
    const int sy = y > from.y() ? 1 : -1;
    int px = from.x();
    int py = from.y();
    // Bresenham: one pixel per step of the major axis, the end pixel left out.
    int error = dx - dy;
    for (int steps = std::max(dx, dy); steps > 0; --steps) {
        Plot(px, py, dx >= dy);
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
