// Painting the eyepiece in green and the entrance in blue, each with its name, at the picture's scale.
#include "window/overlays/PlacesOverlay.h"

#include "window/app/toolkit/TImage.h"
#include "document/model/Document.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

// Paints the eyepiece and the entrance of the document's scene on a transparent child of the
// picture, which lets the mouse through. The regions are read from the document at each paint, so
// a scene change needs only an update and no copy can go stale. The geometry follows the picture
// through the event filter and is set again by SetShown, which also lifts the layer above its
// siblings.
PlacesOverlay::PlacesOverlay(TImage& picture, Document& document)
    : QWidget(&picture), picture_(picture), document_(document)
{
    setObjectName(QStringLiteral("placesoverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    picture.installEventFilter(this);
    document.OnSceneChanged([this] { update(); });
    hide();
}

void PlacesOverlay::SetShown(bool shown)
{
    shown_ = shown;
    setGeometry(picture_.rect());
    setVisible(shown);
    raise();
}

bool PlacesOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // A child widget does not grow with its parent by itself, so the overlay copies the new size
    // here; returning false lets the picture handle its own event as usual.
    if (watched == &picture_ && event->type() == QEvent::Resize)
        setGeometry(picture_.rect());
    return false;
}

void PlacesOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double scale = picture_.ViewScale();
    const SceneMetadata& metadata = document_.SceneInUse().metadata;
    // right and bottom are inclusive: the + 3 is one for the last pixel and one for the margin on
    // each side. At scale 1 an eyepiece of left 10 and right 10 gives a box from 9, 3 wide.
    if (const auto& r = metadata.eyepiece) {
        // Around the pixels, corners included, so that a one-row eyepiece still shows as a band.
        const QRectF around((r->left - 1) * scale, (r->top - 1) * scale, (r->right - r->left + 3) * scale,
                            (r->bottom - r->top + 3) * scale);
        const QColor green(0, 170, 60);
        painter.fillRect(around, QColor(0, 170, 60, 60));
        painter.setPen(QPen(green, 2));
        painter.drawRect(around);
        painter.drawText(around.bottomLeft() + QPointF(0, painter.fontMetrics().ascent() + 2),
                         QCoreApplication::translate("PlacesOverlay", "接眼部"));
    }
    if (const auto& e = metadata.entrance) {
        // Half a pixel puts the line on the middle of its column, and bottom + 1 takes it to the
        // lower edge of the last row.
        const double x = (e->x + 0.5) * scale;
        const QColor blue(20, 90, 230);
        painter.setPen(QPen(blue, 3, Qt::DashLine, Qt::FlatCap));
        painter.drawLine(QPointF(x, e->top * scale), QPointF(x, (e->bottom + 1) * scale));
        painter.setPen(blue);
        painter.drawText(QPointF(x + 5, (e->top + e->bottom) * scale / 2), QCoreApplication::translate("PlacesOverlay", "入口"));
    }
}
