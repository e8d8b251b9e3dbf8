#include "window/zoom/WindowZoom.h"

#include "window/app/Unit1.h"
#include "kernel/scene/ScenePlane.h"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

// The strip below the picture: 745 - 700 rows of the panel.
constexpr int kStripHeight = 45;
// The frame a window manager adds, for as long as it has not said: a title bar and thin borders.
constexpr QMargins kLikelyFrame(4, 32, 4, 4);
constexpr double kSmallestFit = 0.25;

// The scrolled view of the panel, which lays its viewport out when told, shown or not.
class PanelView : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // A hidden window would lay it out only when shown.
    void LayOutNow() { setViewportMargins(0, 0, 0, 0); }
};

bool Covering(Qt::WindowStates states) { return states & (Qt::WindowMaximized | Qt::WindowFullScreen); }

} // namespace

WindowZoom::WindowZoom(TForm1& form, QWidget& above, QWidget* below)
    : QObject(&form), form_(form), above_(above), below_(below), view_(new PanelView(&form)),
      leaveFullScreen_(new QShortcut(QKeySequence(Qt::Key_Escape), &form))
{
    for (QObject* child : form.Panel1->children())
        if (auto* control = qobject_cast<QWidget*>(child); control && control != form.Image1 && control != form.Image2)
            stripHome_[control] = control->pos();
    view_->setObjectName(QStringLiteral("PanelView"));
    view_->setFrameShape(QFrame::NoFrame);
    // The panel's own face around it when the window is larger; the keys stay with the controls.
    view_->viewport()->setBackgroundRole(QPalette::Window);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setWidget(form.Panel1);
    view_->lower();
    // The original toolkit's frame: sizeable, with minimise and maximise boxes.
    form.setWindowFlags(form.windowFlags() | Qt::WindowMinMaxButtonsHint);
    // Small enough for any screen: what does not fit scrolls.
    form.setMinimumSize(kPlaneWidth / 5, kPlaneHeight / 5);
    form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    form.installEventFilter(this);
    leaveFullScreen_->setContext(Qt::WindowShortcut);
    leaveFullScreen_->setEnabled(false);
    connect(leaveFullScreen_, &QShortcut::activated, this, [this] { SetFullScreen(false); });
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
    // 200 % scrolls inside the window as it is; 100 % shows the picture whole where the screen allows.
    if (mode == ZoomMode::Actual && !Covering(form_.windowState())) {
        const QSize whole(form_.Panel1->width(), above_.height() + form_.Panel1->height() + BelowHeight());
        form_.resize(whole.boundedTo(Room()));
        // A hidden window hears of its new size only once shown.
        PlaceParts();
    }
}

bool WindowZoom::FullScreen() const { return form_.windowState() & Qt::WindowFullScreen; }

void WindowZoom::SetFullScreen(bool on)
{
    if (on == FullScreen())
        return;
    if (on) {
        beforeFullScreen_ = mode_;
        mode_ = ZoomMode::Fit;
        form_.setWindowState(form_.windowState() | Qt::WindowFullScreen);
        Layout(FitScale());
    } else {
        form_.setWindowState(form_.windowState() & ~Qt::WindowFullScreen);
    }
}

QSize WindowZoom::Room() const
{
    const QScreen* screen = form_.screen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    QMargins frame = form_.windowHandle() ? form_.windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        frame = kLikelyFrame;
    return screen->availableGeometry().size().shrunkBy(frame);
}

bool WindowZoom::FitsScreen() const
{
    const QSize whole(kPlaneWidth, above_.height() + kPlaneHeight + kStripHeight + BelowHeight());
    const QSize room = Room();
    return whole.width() <= room.width() && whole.height() <= room.height();
}

double WindowZoom::FitScale() const
{
    const QSize area = view_->size();
    const auto scaleFor = [&](int height) {
        const double across = static_cast<double>(area.width()) / kPlaneWidth;
        const double down = static_cast<double>(height - kStripHeight) / kPlaneHeight;
        return std::max(kSmallestFit, std::min(across, down));
    };
    const double scale = scaleFor(area.height());
    // The strip keeps its size: in a view narrower than it, the bar that scrolls it takes rows.
    if (std::max<long>(kPlaneWidth, std::lround(kPlaneWidth * scale)) > area.width())
        return scaleFor(area.height() - view_->horizontalScrollBar()->sizeHint().height());
    return scale;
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
    form_.Panel1->resize(std::max(kPlaneWidth, width), height + kStripHeight);
    PlaceParts();
    laying_ = false;
}

int WindowZoom::BelowHeight() const { return below_ ? below_->sizeHint().height() : 0; }

void WindowZoom::PlaceParts()
{
    const int top = above_.height();
    const int bottom = BelowHeight();
    above_.setGeometry(0, 0, form_.width(), top);
    view_->setGeometry(0, top, form_.width(), std::max(0, form_.height() - top - bottom));
    static_cast<PanelView*>(view_)->LayOutNow();
    if (below_)
        below_->setGeometry(0, view_->geometry().bottom() + 1, form_.width(), bottom);
}

void WindowZoom::Changed()
{
    if (changed_)
        changed_();
}

bool WindowZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &form_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
        // Before the window is mapped, so that it appears maximised rather than jumps there.
        if (!opened_) {
            opened_ = true;
            if (!FitsScreen() && !Covering(form_.windowState())) {
                mode_ = ZoomMode::Fit;
                form_.setWindowState(form_.windowState() | Qt::WindowMaximized);
                Layout(FitScale());
                Changed();
            }
        }
        break;
    case QEvent::Resize:
        if (!laying_) {
            PlaceParts();
            if (mode_ == ZoomMode::Fit)
                Layout(FitScale());
        }
        break;
    case QEvent::WindowStateChange: {
        const bool full = FullScreen();
        leaveFullScreen_->setEnabled(full);
        if (wasFullScreen_ && !full && mode_ == ZoomMode::Fit)
            SetMode(beforeFullScreen_);
        wasFullScreen_ = full;
        Changed();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
