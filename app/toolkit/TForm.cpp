/*
 * Hooks Qt's close and show events to let a handler veto closing and to place the window.
 */
#include "app/toolkit/TForm.h"

#include <QCloseEvent>
#include <QScreen>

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

void TForm::showEvent(QShowEvent* event)
{
    // Later shows skip this, so a window hidden and shown again is not pulled back to the centre.
    if (!placed_) {
        placed_ = true;
        if (const QScreen* desktop = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(desktop->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}
