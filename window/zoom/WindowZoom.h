// Showing the picture at 100 %, at 200 % or as large as the window allows, with the strip of
// controls below it at its own size, in a window that never grows past its screen.
#pragma once

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>
#include <map>

class QScrollArea;
class QShortcut;
class QTabBar;
class QWidget;
class TForm1;

enum class ZoomMode { Actual, Double, Fit };

class WindowZoom : public QObject {
public:
    // `above` lies over the panel (the menu bar) and takes the window's width; `below`, if given,
    // lies under it (the status line) and does the same. The panel goes into a scrolled view
    // between them, which shows it whole whenever the window is large enough.
    WindowZoom(TForm1& form, QWidget& above, QWidget* below = nullptr);

    // 100 % sizes the window to the picture as far as the screen allows; 200 % keeps the window's
    // size and scrolls; fit scales the picture to the window.
    void SetMode(ZoomMode mode);
    ZoomMode Mode() const { return mode_; }
    double Scale() const { return scale_; }

    // The window over its whole screen, the picture fitted to it; leaving brings back the zoom of before.
    void SetFullScreen(bool on);
    bool FullScreen() const;

    // Told when the mode or the full screen changed without SetMode or SetFullScreen: at opening,
    // or when the window manager took the window out of full screen.
    void OnChange(std::function<void()> listener) { changed_ = std::move(listener); }

    QScrollArea& View() { return *view_; }

    // Shows `panel` (a child widget of the window) inside the window, for a screen with no room
    // beside it: a tab under the menu bar beside the picture's, brought forward. The tabs go when
    // the panel is closed, by its tab's close button or its own close().
    void ShowInside(QWidget* panel);
    QWidget* Inside() const { return inside_; }
    QTabBar& Tabs() { return *tabs_; }

    // The interface's text at `percent` (one of kTextSizes): the window's and the application's fonts,
    // and the strip's controls with them; the picture keeps its scale. Where the strip so grown is
    // wider than the window has room for, its controls wrap into rows below one another.
    void SetTextSize(int percent);
    int TextSize() const { return textSize_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the strip's own controls go, left to right, in a strip no wider than `room` where the
    // text size allows; its height and width.
    struct StripPlan {
        std::map<QWidget*, QPoint> at;
        int height = 0;
        int width = 0;
    };
    StripPlan PlanStrip(int room) const;
    // The width the strip may take: the window's, or at 100 % the screen's room the window will take.
    int StripRoom(int pictureWidth) const;
    void Layout(double scale);
    // The strip where the plan puts it below the picture; at 200 %, as far up as the bottom of the
    // view where the picture scrolls taller than the view, and as far right as the view is
    // scrolled, on a face of its own over the picture: always in view.
    void KeepStripInView();
    double FitScale() const;
    int BelowHeight() const;
    void PlaceParts();
    // Whether the window at 100 % fits its screen's available area, frame included.
    bool FitsScreen() const;
    // The client area the screen's available area leaves beside the frame.
    QSize Room() const;
    void Changed();

    TForm1& form_;
    QWidget& above_;
    QWidget* below_;
    QScrollArea* view_;
    QWidget* stripFace_;      // behind the strip where it stands over the picture
    StripPlan strip_;         // the strip's arrangement, below a picture of pictureHeight_
    int pictureHeight_ = 0;
    QTabBar* tabs_;           // the picture's and the panel's inside, shown while there is one
    QWidget* inside_ = nullptr;
    bool switching_ = false;  // the panel is hidden for the picture's tab, not closed
    QShortcut* leaveFullScreen_;
    std::map<QWidget*, QPoint> stripHome_; // the strip's controls where the description puts them
    std::map<QWidget*, QRect> stripParts_; // every control of the strip, as the description sizes it
    QFont windowFont_;                      // the window's font at 100 %
    int textSize_ = 100;
    ZoomMode mode_ = ZoomMode::Actual;
    ZoomMode beforeFullScreen_ = ZoomMode::Actual;
    double scale_ = 1;
    bool laying_ = false;
    bool opened_ = false;
    bool wasFullScreen_ = false;
    std::function<void()> changed_;
};
