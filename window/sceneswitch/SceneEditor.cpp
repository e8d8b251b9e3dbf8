#include "sceneswitch/SceneEditor.h"

#include "app/toolkit/TImage.h"
#include "scene/ScenePlane.h"
#include "sceneswitch/CurrentScene.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <algorithm>
#include <cmath>

SceneEditor::SceneEditor(TImage& picture, CurrentScene& scene)
    : QObject(&picture), picture_(picture), scene_(scene), outline_(new QRubberBand(QRubberBand::Rectangle, &picture))
{
    picture.installEventFilter(this);
}

void SceneEditor::SetActive(bool active)
{
    active_ = active;
    dragging_ = false;
    outline_->hide();
}

QPoint SceneEditor::PixelAt(const QPointF& position) const
{
    const QPointF at = position / picture_.ViewScale();
    return {std::clamp(static_cast<int>(std::floor(at.x())), 0, kPlaneWidth - 1),
            std::clamp(static_cast<int>(std::floor(at.y())), 0, kPlaneHeight - 1)};
}

void SceneEditor::ShowOutline(QPoint to)
{
    // Whole picture pixels, corners included, at the picture's scale.
    const QRect pixels = QRect(from_, to).normalized();
    const double scale = picture_.ViewScale();
    outline_->setGeometry(QRect(QPoint(qRound(pixels.left() * scale), qRound(pixels.top() * scale)),
                                QPoint(qRound((pixels.right() + 1) * scale) - 1, qRound((pixels.bottom() + 1) * scale) - 1)));
    outline_->show();
}

bool SceneEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (!active_ || watched != &picture_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            dragging_ = true;
            from_ = PixelAt(mouse->position());
            ShowOutline(from_);
        }
        return true; // not a press of the ray tools
    }
    case QEvent::MouseMove:
        if (dragging_)
            ShowOutline(PixelAt(static_cast<QMouseEvent*>(event)->position()));
        return false; // the read-outs still follow the pointer
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!dragging_ || mouse->button() != Qt::LeftButton)
            return true;
        dragging_ = false;
        outline_->hide();
        const QPoint to = PixelAt(mouse->position());
        scene_.Paint({from_.x(), from_.y(), to.x(), to.y()}, *material_);
        return true;
    }
    default: return false;
    }
}
