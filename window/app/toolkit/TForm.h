// A top-level window with a fixed client area, its frame centred on the desktop when first shown.
#pragma once

#include "window/app/toolkit/Events.h"

#include <QWidget>

class TForm : public QWidget {
public:
    explicit TForm(TComponent* owner);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    void SetClientSize(int width, int height);

    // Runs before the window closes; closing is refused only if the handler sets caNone.
    TCloseEvent OnClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts the client area where the frame, of the margins given, stands centred on the desktop.
    void PlaceOnDesktop(QMargins frame);

    bool placed_ = false;
    // Whether the placement took the window manager's frame into account yet.
    bool framed_ = false;
};
