// The angle's line placed from the angle axis's range and the plot area, as the axis places its ticks.
#include "window/studywindow/AngleMark.h"

#include <QChart>
#include <QGraphicsLineItem>
#include <QPen>
#include <QValueAxis>

AngleMark::AngleMark(QChart& chart) : chart_(chart), line_(new QGraphicsLineItem(&chart))
{
    QPen pen(QColor(0xE0, 0x00, 0x00), 2, Qt::DashLine);
    line_->setPen(pen);
    line_->setZValue(900); // over the curves, under the pointer's ring
    line_->hide();
}

void AngleMark::Show(std::optional<double> degrees)
{
    degrees_ = degrees;
    Follow();
}

void AngleMark::Follow()
{
    const QList<QAbstractAxis*> axes = chart_.axes(Qt::Horizontal);
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.front());
    if (!degrees_ || !axis || !(axis->min() < axis->max()) || *degrees_ < axis->min() || *degrees_ > axis->max()) {
        line_->hide();
        return;
    }
    const QRectF plot = chart_.plotArea();
    const double x = plot.left() + (*degrees_ - axis->min()) / (axis->max() - axis->min()) * plot.width();
    line_->setLine(x, plot.top(), x, plot.bottom());
    line_->show();
}
