// Painting the outline with a dashed pen that shows on white, black and the mirrors' greys alike.
#include "window/sceneswitch/DragOutline.h"

#include "window/app/toolkit/TImage.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

DragOutline::DragOutline(TImage& picture) : QWidget(&picture), picture_(picture)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void DragOutline::Cover()
{
    if (!isVisible() || geometry() != picture_.rect()) {
        setGeometry(picture_.rect());
        raise();
        show();
    }
    // Only where the outline was and is now: a drag repaints no more of the picture than it must.
    const double scale = picture_.ViewScale();
    const int reach = static_cast<int>(std::ceil((line_ ? width_ : 1) * scale)) + 2;
    const QRect pixels(QPoint(std::min(a_.x(), b_.x()), std::min(a_.y(), b_.y())), QPoint(std::max(a_.x(), b_.x()), std::max(a_.y(), b_.y())));
    const QRect area = QRect(QPoint(static_cast<int>(pixels.left() * scale), static_cast<int>(pixels.top() * scale)),
                             QPoint(static_cast<int>((pixels.right() + 1) * scale), static_cast<int>((pixels.bottom() + 1) * scale)))
                           .adjusted(-reach, -reach, reach, reach);
    update(shownArea_.united(area));
    shownArea_ = area;
}

void DragOutline::ShowRect(QPoint a, QPoint b)
{
    line_ = false;
    a_ = a;
    b_ = b;
    Cover();
}

void DragOutline::ShowLine(QPoint a, QPoint b, int width)
{
    line_ = true;
    a_ = a;
    b_ = b;
    width_ = width;
    Cover();
}

void DragOutline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double scale = picture_.ViewScale();
    if (line_) {
        // The stroke as it will lie, in a translucent red, with its centre line dashed.
        const QPointF a = (QPointF(a_) + QPointF(0.5, 0.5)) * scale, b = (QPointF(b_) + QPointF(0.5, 0.5)) * scale;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 0, 0, 110), width_ * scale, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(a, b);
        painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
        painter.drawLine(a, b);
        return;
    }
    // Not QRect(a, b).normalized(), which is a pixel short on each side when b lies above or left of a.
    const QRect pixels(QPoint(std::min(a_.x(), b_.x()), std::min(a_.y(), b_.y())), QPoint(std::max(a_.x(), b_.x()), std::max(a_.y(), b_.y())));
    const QRectF shown(pixels.left() * scale, pixels.top() * scale, pixels.width() * scale, pixels.height() * scale);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.drawRect(shown.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
    painter.drawRect(shown.adjusted(0, 0, -1, -1));
}
