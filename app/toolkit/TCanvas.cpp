#include "app/toolkit/TCanvas.h"

#include "app/toolkit/TBitmap.h"

#include <cstdlib>

TCanvas::TCanvas(TBitmap& target) : target_(target) {}

TCanvas::~TCanvas() { Finish(); }

QPainter& TCanvas::Painter()
{
    if (!painter_) {
        target_.Changed();
        painter_ = std::make_unique<QPainter>(&target_.image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
    }
    return *painter_;
}

void TCanvas::Finish() { painter_.reset(); }

void TCanvas::Changed()
{
    target_.Changed();
    if (OnChange)
        OnChange();
}

void TCanvas::MoveTo(int x, int y) { pos_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = pos_;
    const QPoint to(x, y);
    pos_ = to;
    if (from == to)
        return;
    // Qt's flat-cap line leaves out the far pixel of its major axis rather than the end point,
    // so a line running towards smaller coordinates is moved one pixel along that axis.
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    QPoint shift;
    if (std::abs(dx) >= std::abs(dy)) {
        if (dx < 0)
            shift = QPoint(1, 0);
    } else if (dy < 0) {
        shift = QPoint(0, 1);
    }
    QPainter& painter = Painter();
    painter.setPen(QPen(ToQColor(pen_.Color), pen_.Width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawLine(from + shift, to + shift);
    Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    QPainter& painter = Painter();
    const QRect area(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    painter.fillRect(area, ToQColor(brush_.Color));
    // The outline is centred on the border pixels, as a wide pen would draw it.
    painter.setPen(QPen(ToQColor(pen_.Color), pen_.Width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    Changed();
}
