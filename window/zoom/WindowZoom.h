// Showing the picture at 100 %, at 200 % or as large as the window allows, with the strip of
// controls below it at its own size; the window becomes sizeable.
#pragma once

#include <QObject>
#include <QPoint>
#include <map>

class QWidget;
class TForm1;

enum class ZoomMode { Actual, Double, Fit };

class WindowZoom : public QObject {
public:
    // `above` lies over the panel (the menu bar) and takes the window's width; `below`, if given,
    // lies under it (the status line) and does the same.
    WindowZoom(TForm1& form, QWidget& above, QWidget* below = nullptr);

    // 100 % and 200 % size the window to the picture; fit scales the picture to the window.
    void SetMode(ZoomMode mode);
    ZoomMode Mode() const { return mode_; }
    double Scale() const { return scale_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout(double scale);
    double FitScale() const;
    int BelowHeight() const;
    void PlaceBelow();

    TForm1& form_;
    QWidget& above_;
    QWidget* below_;
    std::map<QWidget*, QPoint> stripHome_; // the strip's controls where the description puts them
    ZoomMode mode_ = ZoomMode::Actual;
    double scale_ = 1;
    bool laying_ = false;
};
