#include "window/app/toolkit/TCanvas.h"

#include "document/drawing/PaintLine.h"
#include "window/app/toolkit/TBitmap.h"

#include <QPainter>

TCanvas::TCanvas(TBitmap& target) : target_(target) {}

TCanvas::~TCanvas() = default;

void TCanvas::Changed(const QRect& touched)
{
    target_.Changed();
    if (OnChange)
        OnChange(touched & target_.image_.rect());
}

void TCanvas::MoveTo(int x, int y) { pos_ = QPoint(x, y); }

// The document's line (PaintLine), so that the layer and a picture drawn without the window agree.
void TCanvas::LineTo(int x, int y)
{
    const QPoint from = pos_;
    pos_ = QPoint(x, y);
    if (from == pos_ || held_)
        return;
    Changed(PaintLine(target_.image_, from, pos_, pen_.Width, ToQRgb(pen_.Color),
                      pen_.OnlyOnto ? std::optional(ToQRgb(*pen_.OnlyOnto)) : std::nullopt));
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
