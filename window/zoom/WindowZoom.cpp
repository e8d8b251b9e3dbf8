#include "zoom/WindowZoom.h"

#include "app/Unit1.h"
#include "scene/ScenePlane.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

namespace {

// The strip below the picture: 745 - 700 rows of the panel.
constexpr int kStripHeight = 45;

} // namespace

WindowZoom::WindowZoom(TForm1& form, QWidget& above, QWidget* below)
    : QObject(&form), form_(form), above_(above), below_(below)
{
    for (QObject* child : form.Panel1->children())
        if (auto* control = qobject_cast<QWidget*>(child); control && control != form.Image1 && control != form.Image2)
            stripHome_[control] = control->pos();
    // The original toolkit's frame: sizeable, with minimise and maximise boxes.
    form.setWindowFlags(form.windowFlags() | Qt::WindowMinMaxButtonsHint);
    form.setMinimumSize(kPlaneWidth, above.height() + kStripHeight + kPlaneHeight / 4 + BelowHeight());
    form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    form.installEventFilter(this);
    SetMode(ZoomMode::Actual);
}

void WindowZoom::SetMode(ZoomMode mode)
{
    mode_ = mode;
    if (mode == ZoomMode::Fit) {
        Layout(FitScale());
        return;
    }
    Layout(mode == ZoomMode::Double ? 2 : 1);
    form_.resize(form_.Panel1->width(), above_.height() + form_.Panel1->height() + BelowHeight());
}

double WindowZoom::FitScale() const
{
    const double across = static_cast<double>(form_.width()) / kPlaneWidth;
    const double down = static_cast<double>(form_.height() - above_.height() - kStripHeight - BelowHeight()) / kPlaneHeight;
    return std::max(0.25, std::min(across, down));
}

void WindowZoom::Layout(double scale)
{
    laying_ = true;
    scale_ = scale;
    const int width = static_cast<int>(std::lround(kPlaneWidth * scale));
    const int height = static_cast<int>(std::lround(kPlaneHeight * scale));
    // The scale first: a layer remembers its size at 100 % when it is resized there.
    for (TImage* layer : {form_.Image1, form_.Image2}) {
        layer->SetViewScale(scale);
        layer->setGeometry(0, 0, width, height);
    }
    for (const auto& [control, home] : stripHome_)
        control->move(home.x(), home.y() + height - kPlaneHeight);
    form_.Panel1->setGeometry(0, above_.height(), std::max(kPlaneWidth, width), height + kStripHeight);
    above_.resize(std::max(form_.width(), form_.Panel1->width()), above_.height());
    PlaceBelow();
    laying_ = false;
}

int WindowZoom::BelowHeight() const { return below_ ? below_->sizeHint().height() : 0; }

void WindowZoom::PlaceBelow()
{
    if (below_)
        below_->setGeometry(0, form_.Panel1->geometry().bottom() + 1, std::max(form_.width(), form_.Panel1->width()),
                            BelowHeight());
}

bool WindowZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &form_ && event->type() == QEvent::Resize && !laying_) {
        if (mode_ == ZoomMode::Fit)
            Layout(FitScale());
        else
            above_.resize(std::max(form_.width(), form_.Panel1->width()), above_.height());
        PlaceBelow();
    }
    return QObject::eventFilter(watched, event);
}
