#include "window/zoom/WindowZoom.h"

#include "window/app/Unit1.h"
#include "window/zoom/TextSize.h"
#include "kernel/scene/ScenePlane.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

// The strip below the picture: 745 - 700 rows of the panel.
constexpr int kStripHeight = 45;
// Between the strip's controls, and before the first, where they wrap into rows at a larger text size.
constexpr int kStripGap = 8;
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
      stripFace_(new QWidget(form.Panel1)), tabs_(new QTabBar(&form)),
      leaveFullScreen_(new QShortcut(QKeySequence(Qt::Key_Escape), &form))
{
    for (QObject* child : form.Panel1->children())
        if (auto* control = qobject_cast<QWidget*>(child); control && control != form.Image1 && control != form.Image2 && control != stripFace_)
            stripHome_[control] = control->pos();
    for (const auto& [control, home] : stripHome_) {
        stripParts_[control] = control->geometry();
        for (QWidget* part : control->findChildren<QWidget*>())
            stripParts_[part] = part->geometry();
    }
    stripFace_->setObjectName(QStringLiteral("StripFace"));
    stripFace_->setAutoFillBackground(true);
    stripFace_->setBackgroundRole(QPalette::Window);
    stripFace_->hide();
    // Above the pictures, below every control of the strip, which keep their order.
    for (QObject* child : form.Panel1->children())
        if (auto* control = qobject_cast<QWidget*>(child); control && stripHome_.contains(control)) {
            stripFace_->stackUnder(control);
            break;
        }
    windowFont_ = form.font();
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
    if (below_)
        below_->installEventFilter(this);
    tabs_->setObjectName(QStringLiteral("InsideTabs"));
    tabs_->setDocumentMode(true);
    tabs_->setExpanding(false);
    tabs_->hide();
    connect(tabs_, &QTabBar::currentChanged, this, [this] {
        PlaceParts();
        if (mode_ == ZoomMode::Fit)
            Layout(FitScale());
    });
    connect(tabs_, &QTabBar::tabCloseRequested, this, [this](int index) {
        if (index == 1 && inside_)
            inside_->close();
    });
    for (QScrollBar* bar : {view_->horizontalScrollBar(), view_->verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &WindowZoom::KeepStripInView);
        connect(bar, &QScrollBar::rangeChanged, this, &WindowZoom::KeepStripInView);
    }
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

void WindowZoom::SetTextSize(int percent)
{
    textSize_ = percent;
    SetApplicationTextSize(percent);
    form_.setFont(ScaledFont(windowFont_, percent));
    above_.resize(above_.width(), above_.sizeHint().height());
    const double factor = percent / 100.0;
    for (const auto& [part, home] : stripParts_) {
        part->resize(static_cast<int>(std::lround(home.width() * factor)), static_cast<int>(std::lround(home.height() * factor)));
        if (!stripHome_.contains(part))
            part->move(static_cast<int>(std::lround(home.x() * factor)), static_cast<int>(std::lround(home.y() * factor)));
        if (auto* picture = dynamic_cast<TImage*>(part))
            picture->SetViewScale(factor);
    }
    // The menu bar and the status line have their new heights (the line's layout, which keeps its
    // height, is told at once): the view between them first, which a fit measures.
    if (below_ && below_->layout())
        below_->layout()->invalidate();
    PlaceParts();
    SetMode(mode_);
}

WindowZoom::StripPlan WindowZoom::PlanStrip(int room) const
{
    StripPlan plan;
    const double factor = textSize_ / 100.0;
    const int rowHeight = static_cast<int>(std::lround(kStripHeight * factor));
    const auto scaled = [factor](int length) { return static_cast<int>(std::lround(length * factor)); };
    // The description's arrangement, grown, wherever it fits.
    plan.width = scaled(kPlaneWidth);
    plan.height = rowHeight;
    if (plan.width <= std::max(room, kPlaneWidth)) {
        for (const auto& [control, home] : stripHome_)
            plan.at[control] = QPoint(scaled(home.x()), scaled(home.y() - kPlaneHeight));
        return plan;
    }
    // Otherwise left to right in the description's order, a new row where the next would cross the room.
    std::vector<QWidget*> order;
    for (const auto& [control, home] : stripHome_)
        order.push_back(control);
    std::ranges::sort(order, [this](QWidget* a, QWidget* b) { return stripHome_.at(a).x() < stripHome_.at(b).x(); });
    const int gap = scaled(kStripGap);
    int x = gap, row = 0, widest = 0;
    for (QWidget* control : order) {
        const QPoint home = stripHome_.at(control);
        const int width = control->width();
        if (!control->isVisibleTo(form_.Panel1)) {
            plan.at[control] = QPoint(scaled(home.x()), scaled(home.y() - kPlaneHeight));
            continue;
        }
        if (x > gap && x + width + gap > room)
            x = gap, ++row;
        plan.at[control] = QPoint(x, row * rowHeight + scaled(home.y() - kPlaneHeight));
        x += width + gap;
        widest = std::max(widest, x);
    }
    plan.height = (row + 1) * rowHeight;
    plan.width = std::max(widest, room);
    return plan;
}

int WindowZoom::StripRoom(int pictureWidth) const
{
    const bool windowSizedHere = mode_ == ZoomMode::Actual && !Covering(form_.windowState());
    return std::max(pictureWidth, windowSizedHere ? Room().width() : view_->width());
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
    const StripPlan strip = PlanStrip(Room().width());
    const QSize whole(std::max(kPlaneWidth, strip.width), above_.height() + kPlaneHeight + strip.height + BelowHeight());
    const QSize room = Room();
    return whole.width() <= room.width() && whole.height() <= room.height();
}

double WindowZoom::FitScale() const
{
    const QSize area = view_->size();
    const int stripHeight = PlanStrip(area.width()).height;
    const auto scaleFor = [&](int height) {
        const double across = static_cast<double>(area.width()) / kPlaneWidth;
        const double down = static_cast<double>(height - stripHeight) / kPlaneHeight;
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
    strip_ = PlanStrip(StripRoom(width));
    pictureHeight_ = height;
    form_.Panel1->resize(std::max({kPlaneWidth, width, strip_.width}), height + strip_.height);
    PlaceParts();
    laying_ = false;
}

void WindowZoom::KeepStripInView()
{
    // At 200 % only, in a window shown whose view does scroll: at 100 % and fit the picture is
    // shown whole, and a hidden window's view learns how far it scrolls only when it is drawn.
    const QScrollBar& down = *view_->verticalScrollBar();
    const QScrollBar& across = *view_->horizontalScrollBar();
    const bool follow = mode_ == ZoomMode::Double && form_.isVisible();
    const int visibleBottom = down.value() + view_->viewport()->height();
    const int top = follow && down.maximum() > 0 ? std::max(0, std::min(pictureHeight_, visibleBottom - strip_.height)) : pictureHeight_;
    const int left = follow && across.maximum() > 0 ? std::clamp(across.value(), 0, std::max(0, form_.Panel1->width() - strip_.width)) : 0;
    for (const auto& [control, at] : strip_.at)
        control->move(at.x() + left, at.y() + top);
    const bool over = top < pictureHeight_;
    stripFace_->setGeometry(left, top, strip_.width, strip_.height);
    stripFace_->setVisible(over);
}

void WindowZoom::ShowInside(QWidget* panel)
{
    if (inside_ != panel) {
        if (inside_)
            inside_->removeEventFilter(this);
        inside_ = panel;
        panel->installEventFilter(this);
        const QSignalBlocker quiet(tabs_);
        while (tabs_->count() > 0)
            tabs_->removeTab(0);
        tabs_->addTab(QCoreApplication::translate("Window", "図"));
        tabs_->addTab(panel->windowTitle());
        tabs_->setTabsClosable(true);
        // The picture's tab stays: only the panel's can be closed.
        tabs_->setTabButton(0, QTabBar::RightSide, nullptr);
        tabs_->setTabButton(0, QTabBar::LeftSide, nullptr);
    }
    tabs_->show();
    {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(1);
    }
    PlaceParts();
    if (mode_ == ZoomMode::Fit)
        Layout(FitScale());
    panel->setFocus();
}

int WindowZoom::BelowHeight() const { return below_ ? below_->sizeHint().height() : 0; }

void WindowZoom::PlaceParts()
{
    const int menus = above_.height();
    const int bottom = BelowHeight();
    above_.setGeometry(0, 0, form_.width(), menus);
    const int tabsHeight = inside_ ? tabs_->sizeHint().height() : 0;
    tabs_->setGeometry(0, menus, form_.width(), tabsHeight);
    const int top = menus + tabsHeight;
    const QRect area(0, top, form_.width(), std::max(0, form_.height() - top - bottom));
    view_->setGeometry(area);
    static_cast<PanelView*>(view_)->LayOutNow();
    KeepStripInView();
    if (inside_) {
        const bool panelShown = tabs_->currentIndex() == 1;
        inside_->setGeometry(area);
        switching_ = true;
        inside_->setVisible(panelShown);
        switching_ = false;
        view_->setVisible(!panelShown);
        if (panelShown)
            inside_->raise();
    }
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
    // The status line learns its height at a new text size only once its layout has run: then the
    // view between it and the menu bar takes the rows that are left.
    if (below_ && watched == below_ && event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(this, [this] {
            if (below_->height() == BelowHeight())
                return;
            PlaceParts();
            if (mode_ == ZoomMode::Fit)
                Layout(FitScale());
        }, Qt::QueuedConnection);
    // The panel inside closed: the picture takes the whole room again.
    if (inside_ && watched == inside_ && event->type() == QEvent::Hide && inside_->isHidden() && !switching_) {
        inside_->removeEventFilter(this);
        inside_ = nullptr;
        tabs_->hide();
        view_->show();
        QMetaObject::invokeMethod(this, [this] {
            PlaceParts();
            if (mode_ == ZoomMode::Fit)
                Layout(FitScale());
        }, Qt::QueuedConnection);
        return false;
    }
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
            else if (textSize_ != 100)
                Layout(scale_); // the strip's rows follow the window's width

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
