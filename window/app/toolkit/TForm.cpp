#include "window/app/toolkit/TForm.h"

#include "window/app/toolkit/DesktopCentre.h"

#include <QCloseEvent>
#include <QScreen>
#include <QWindow>

TForm::TForm(TComponent*) : QWidget(nullptr) {}

void TForm::SetClientSize(int width, int height) { setFixedSize(width, height); }

void TForm::closeEvent(QCloseEvent* event)
{
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        event->ignore();
    else
        event->accept();
}

void TForm::PlaceOnDesktop(QMargins frame)
{
    QWindow* window = windowHandle();
    const QScreen* desktop = screen();
    // A maximised or full-screen window stands where the window manager puts it.
    if (!window || !desktop || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QPoint corner = DesktopCentre(size().grownBy(frame), desktop->availableGeometry());
    // The client's own position, which every window manager takes as it is given.
    window->setPosition(corner + QPoint(frame.left(), frame.top()));
}

void TForm::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        if (QWindow* window = windowHandle()) {
            const QMargins frame = window->frameMargins();
            PlaceOnDesktop(frame);
            // An X window manager adds its frame only once the window is mapped: centre again
            // then, once, with the frame's real size.
            framed_ = !frame.isNull();
            if (!framed_)
                window->installEventFilter(this);
        }
    }
    QWidget::showEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* window = windowHandle();
    if (!framed_ && watched == window && (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
        const QMargins frame = window->frameMargins();
        if (!frame.isNull()) {
            framed_ = true;
            window->removeEventFilter(this);
            PlaceOnDesktop(frame);
        }
    }
    return QWidget::eventFilter(watched, event);
}
