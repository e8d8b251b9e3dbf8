// A top-level window with a fixed client area, centred on the desktop when first shown.
#pragma once

#include "app/toolkit/Events.h"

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

private:
    bool placed_ = false;
};
