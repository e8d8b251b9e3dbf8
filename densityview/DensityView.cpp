// The density view's widget: a child of the drawing layer covering it, so that the scene layer stays above.
#include "densityview/DensityView.h"

#include "app/Unit1.h"
#include "density/DensityPicture.h"
#include "session/Session.h"

#include <QEvent>
#include <QPainter>

DensityView::DensityView(TForm1& form, Session& session) : QWidget(form.Image1), session_(session)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(form.Image1->rect());
    form.Image1->installEventFilter(this);
    hide();
    session.OnChange([this] { Follow(); });
    Follow();
}

void DensityView::Follow()
{
    density_.Rewind(session_.Done());
    stale_ = true;
    if (shown_)
        update();
}

void DensityView::SetShown(bool shown)
{
    shown_ = shown;
    setVisible(shown);
}

const DensityMap& DensityView::Map() const
{
    density_.Follow(session_.Steps(), session_.Done());
    return density_.Map();
}

QImage DensityView::Picture() const
{
    if (stale_) {
        picture_ = DensityPicture(Map());
        stale_ = false;
    }
    return picture_;
}

void DensityView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), Picture());
}

bool DensityView::eventFilter(QObject* watched, QEvent* event)
{
    // The drawing layer's size follows the zoom; the view covers it at any scale.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
