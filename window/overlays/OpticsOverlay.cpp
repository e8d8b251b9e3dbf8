// Drawing the axis as a dashed row and the focus as a ringed cross with its name.
#include "window/overlays/OpticsOverlay.h"

#include "window/app/toolkit/TImage.h"
#include "document/model/Document.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

OpticsOverlay::OpticsOverlay(TImage& sceneLayer, Document& document)
    : QWidget(&sceneLayer), layer_(sceneLayer), document_(document)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(sceneLayer.rect());
    hide();
    sceneLayer.installEventFilter(this);
    // The document may outlive the layer and this overlay with it.
    document.OnSceneChanged([overlay = QPointer<OpticsOverlay>(this)] {
        if (overlay)
            overlay->update();
    });
}

bool OpticsOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &layer_ && event->type() == QEvent::Resize)
        setGeometry(layer_.rect());
    return false;
}

void OpticsOverlay::paintEvent(QPaintEvent*)
{
    const PrimaryFocus focus = FocusOf(document_.Primary());
    const double scale = layer_.ViewScale();
    // Pixel (x, y) covers [x, x + 1): the axis row and the focus drawn through pixel centres.
    const auto at = [scale](double x, double y) { return QPointF((x + 0.5) * scale, (y + 0.5) * scale); };
    const QPointF centre = at(focus.x, focus.axisY);

    QPainter painter(this);
    QPen axis(QColor::fromRgba(kColour), 1, Qt::DashLine);
    painter.setPen(axis);
    painter.drawLine(QPointF(0, centre.y()), QPointF(width(), centre.y()));

    painter.setPen(QPen(QColor::fromRgba(kColour), 2));
    constexpr double kArm = 8;
    painter.drawLine(centre - QPointF(kArm, 0), centre + QPointF(kArm, 0));
    painter.drawLine(centre - QPointF(0, kArm), centre + QPointF(0, kArm));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawEllipse(centre, kArm - 3, kArm - 3);
    painter.drawText(centre + QPointF(kArm + 2, -kArm - 2), tr("焦点"));
}
