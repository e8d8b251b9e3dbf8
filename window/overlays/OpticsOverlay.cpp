// Drawing the axis as a dashed row, the focus after the diagonal as a ringed cross with its name,
// and the axis's unfolded focus as a plain one.
#include "window/overlays/OpticsOverlay.h"

#include "window/app/toolkit/TImage.h"
#include "document/model/Document.h"
#include "document/scenefile/FocusAfterFold.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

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
    const auto folded = FocusAfterFold(document_.SceneInUse());
    const double scale = layer_.ViewScale();
    // Pixel (x, y) covers [x, x + 1): the axis row and the focus drawn through pixel centres.
    const auto at = [scale](double x, double y) { return QPointF((x + 0.5) * scale, (y + 0.5) * scale); };
    const QPointF unfolded = at(focus.x, focus.axisY);

    QPainter painter(this);
    QPen axis(QColor::fromRgba(kColour), 1, Qt::DashLine);
    painter.setPen(axis);
    painter.drawLine(QPointF(0, unfolded.y()), QPointF(width(), unfolded.y()));

    painter.setPen(QPen(QColor::fromRgba(kColour), 2));
    constexpr double kArm = 8;
    const auto cross = [&painter](QPointF centre) {
        painter.drawLine(centre - QPointF(kArm, 0), centre + QPointF(kArm, 0));
        painter.drawLine(centre - QPointF(0, kArm), centre + QPointF(0, kArm));
    };
    // Where the light meets, ringed; with a diagonal in the way the axis's own focus is only
    // where it would be without it, marked plainly and named so.
    const QPointF meets = folded ? at(folded->x, folded->y) : unfolded;
    cross(meets);
    if (folded)
        cross(unfolded);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawEllipse(meets, kArm - 3, kArm - 3);
    painter.drawText(meets + QPointF(kArm + 2, -kArm - 2), QCoreApplication::translate("OpticsOverlay", "焦点"));
    if (folded) {
        // The diagonal crosses the axis in the fold's column, at 45 degrees: above the axis it
        // leans towards this focus, by as much as it stands above the axis. Where the name, up and to
        // the right of the mark, would reach it, the name goes down and to the right instead, where
        // the diagonal leans away.
        const QString name = QCoreApplication::translate("OpticsOverlay", "斜鏡の手前の焦点");
        const QFontMetricsF metrics(painter.font());
        const QPointF above = unfolded + QPointF(kArm + 2, -kArm - 2);
        const bool reachesDiagonal = meets.x() > unfolded.x() &&
                                     above.x() + metrics.horizontalAdvance(name) > meets.x() - (kArm + 2 + metrics.height());
        // Beneath the axis the diagonal stands kArm + 2 right of its column at the name's top: the
        // name ends before that, moved left of the mark where it is too long.
        const double belowX = std::max(0.0, std::min(unfolded.x() + kArm + 2, meets.x() + kArm - metrics.horizontalAdvance(name)));
        painter.drawText(reachesDiagonal ? QPointF(belowX, unfolded.y() + kArm + 2 + metrics.ascent()) : above, name);
    }
}
