// The arrivals view's widget: a child of the drawing layer covering it, beneath the scene layer, so
// that the layer's pixels show through the veil.
#include "window/arrivalsview/ArrivalsView.h"

#include "window/app/Unit1.h"
#include "document/model/Document.h"
#include "kernel/scene/ScenePlane.h"
#include "window/session/Session.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

ArrivalsView::ArrivalsView(TForm1& form, const Document& document, Session& session)
    : QWidget(form.Image1), document_(document), session_(session)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(form.Image1->rect());
    form.Image1->installEventFilter(this);
    hide();
    session.OnChange([this] { Follow(); });
}

void ArrivalsView::Follow()
{
    if (!shown_) {
        // Marked again when next asked for.
        arrivals_.Rewind(session_.Done());
        return;
    }
    UpdateChanged();
}

void ArrivalsView::UpdateChanged()
{
    const QRect changed = arrivals_.Follow(session_.Steps(), session_.Done(), document_.Eyepiece());
    if (changed.isEmpty())
        return;
    // One pixel more each side for the smooth scaling's blur.
    const double sx = static_cast<double>(width()) / kPlaneWidth, sy = static_cast<double>(height()) / kPlaneHeight;
    update(QRectF(changed.left() * sx, changed.top() * sy, changed.width() * sx, changed.height() * sy).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void ArrivalsView::SetShown(bool shown)
{
    shown_ = shown;
    setVisible(shown);
    if (shown) {
        UpdateChanged();
        update();
    }
}

void ArrivalsView::SetAbove(const QImage* above)
{
    above_ = above;
    update();
}

const ArrivalsPicture& ArrivalsView::Picture() const
{
    arrivals_.Follow(session_.Steps(), session_.Done(), document_.Eyepiece());
    return arrivals_.Picture();
}

void ArrivalsView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const auto draw = [&](const QImage& image) {
        if (size() == image.size()) {
            // Only what was asked for: a press's repaint is the box of its marks.
            const QRect area = event->rect() & image.rect();
            painter.drawImage(area.topLeft(), image, area);
            return;
        }
        // Scaled as the drawing layer is, so that the marks lie on its lines; Qt clips to the region asked for.
        const double scale = static_cast<double>(width()) / kPlaneWidth;
        painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != std::floor(scale));
        painter.drawImage(QRectF(0, 0, width(), height()), image);
    };
    draw(Picture().Image());
    if (above_)
        draw(*above_);
}

bool ArrivalsView::eventFilter(QObject* watched, QEvent* event)
{
    // The drawing layer's size follows the zoom; the view covers it at any scale.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
