// Showing the placed names at the picture's scale, placed again when the scene or the language changes.
#include "window/overlays/LabelsOverlay.h"

#include "window/app/toolkit/TImage.h"
#include "document/labels/PaintLabels.h"
#include "document/model/Document.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

LabelsOverlay::LabelsOverlay(TImage& sceneLayer, Document& document)
    : QWidget(&sceneLayer), layer_(sceneLayer), document_(document)
{
    setObjectName(QStringLiteral("labelsoverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(sceneLayer.rect());
    hide();
    sceneLayer.installEventFilter(this);
    // The document may outlive the layer and this overlay with it.
    document.OnSceneChanged([overlay = QPointer<LabelsOverlay>(this)] {
        // The guarded pointer turns null when the overlay is destroyed, and a later scene change
        // then does nothing.
        if (overlay) {
            // Only marks the names; Placed() does the work when next asked, so several scene
            // changes in a row cost one placing.
            overlay->stale_ = true;
            overlay->update();
        }
    });
}

void LabelsOverlay::SetShown(bool shown)
{
    setGeometry(layer_.rect());
    setVisible(shown);
    raise();
}

const PlacedLabels& LabelsOverlay::Placed()
{
    const std::array<QString, 6> names = PartNamesInUse();
    // The names are compared on each call, so a language change is noticed here without any signal
    // for it.
    if (stale_ || names != names_) {
        names_ = names;
        placed_ = PlaceLabels(document_.SceneInUse(), LabelFont(layer_.font()), names_);
        stale_ = false;
    }
    return placed_;
}

bool LabelsOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &layer_ && event->type() == QEvent::Resize)
        setGeometry(layer_.rect());
    // False lets the layer still handle its own event.
    return false;
}

void LabelsOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The names are placed in the picture's own pixels and scaled by the painter, so a zoom needs
    // no new placing.
    const double scale = layer_.ViewScale();
    painter.scale(scale, scale);
    PaintLabels(painter, Placed());
}
