// The density view's widget: a child of the drawing layer covering it, so that the scene layer stays above.
#include "window/densityview/DensityView.h"

#include "window/app/Unit1.h"
#include "document/density/DensityPicture.h"
#include "kernel/scene/ScenePlane.h"
#include "window/session/Session.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

DensityView::DensityView(TForm1& form, Session& session) : QWidget(form.Image1), session_(session)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(form.Image1->rect());
    form.Image1->installEventFilter(this);
    hide();
    session.OnChange([this] { Follow(); });
}

void DensityView::Follow()
{
    if (!shown_) {
        // Counted again when next asked for.
        density_.Rewind(session_.Done());
        return;
    }
    UpdateChanged();
}

void DensityView::UpdateChanged()
{
    DensityMap& map = density_.Follow(session_.Steps(), session_.Done());
    const std::optional<PixelRect> changed = map.TakeChanged();
    if (!changed)
        return;
    // One rectangle: Qt paints a plain rectangle several times faster than a clip of two, here and
    // in the scene layer above. The legend changes only with the scale. One pixel more each side
    // for the smooth scaling's blur.
    QRect area(QPoint(changed->left, changed->top), QPoint(changed->right, changed->bottom));
    if (std::exchange(updatedTop_, map.ScaleTop()) != map.ScaleTop())
        area |= kDensityLegendBox;
    const double sx = static_cast<double>(width()) / kPlaneWidth, sy = static_cast<double>(height()) / kPlaneHeight;
    update(QRectF(area.left() * sx, area.top() * sy, area.width() * sx, area.height() * sy).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void DensityView::SetShown(bool shown)
{
    shown_ = shown;
    // The drawing layer is hidden beneath meanwhile, so it is not drawn: that saves a click more
    // than the counting costs.
    session_.HoldLayer(shown);
    setVisible(shown);
    if (shown) {
        UpdateChanged();
        update();
    }
}

const DensityMap& DensityView::Map() const
{
    density_.Follow(session_.Steps(), session_.Done());
    return density_.Map();
}

QImage DensityView::Picture() const { return DensityPicture(Map(), font()); }

void DensityView::paintEvent(QPaintEvent* event)
{
    const DensityMap& map = Map();
    QPainter painter(this);
    const QImage colours = DensityColoursInPlace(map);
    if (size() == colours.size()) {
        // Only what was asked for: a press's repaint is the box of its rays.
        const QRect area = event->rect() & colours.rect();
        painter.drawImage(area.topLeft(), colours, area);
    } else {
        // Qt clips the scaled picture to the region asked for.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, width() % kPlaneWidth != 0);
        painter.scale(static_cast<double>(width()) / kPlaneWidth, static_cast<double>(height()) / kPlaneHeight);
        painter.drawImage(0, 0, colours);
    }
    if (painter.transform().mapRect(kDensityLegendBox).intersects(event->rect())) {
        QImage& legend = legends_[map.ScaleTop()];
        if (legend.isNull())
            legend = DensityLegend(map.ScaleTop(), font());
        painter.drawImage(kDensityLegendBox.topLeft(), legend);
    }
}

bool DensityView::eventFilter(QObject* watched, QEvent* event)
{
    // The drawing layer's size follows the zoom; the view covers it at any scale.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
