// A picture control: shows its bitmap, hands out the bitmap's canvas, reports the mouse.
#pragma once

#include "window/app/toolkit/Events.h"
#include "window/app/toolkit/TBitmap.h"

#include <QWidget>
#include <memory>

class TCanvas;

class TPicture {
public:
    bool Empty() const { return !bitmap_; }
    // The held bitmap; an empty picture gets an empty one.
    TBitmap* Bitmap();
    void Clear() { bitmap_.reset(); }

private:
    std::unique_ptr<TBitmap> bitmap_;
};

class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent);
    ~TImage() override;

    TPicture* const Picture = &picture_;
    // A control with no picture first gets a white bitmap of its own size.
    TCanvas* Canvas();
    // Gives the picture up: the control shows what lies beneath until its canvas is used again.
    void ClearPicture();
    // Holds the canvas's drawing (TCanvas::Hold), this picture's and any the control gets later.
    void HoldDrawing(bool held);

    // Leaves out every pixel of the picture's bottom-left colour when drawn.
    bool Transparent = false;
    // Only false is supported: the picture is drawn at its own size from the top-left.
    bool Stretch = false;

    // The one place the picture is shown larger or smaller: drawn `scale` times its size (nearest
    // neighbour at whole factors, smooth otherwise), and the mouse reported in picture pixels.
    // The control's own size is the caller's to set; a new picture still gets the unscaled size.
    void SetViewScale(double scale);
    double ViewScale() const { return viewScale_; }

    // Drawn over the picture (or over nothing, while there is none) at the picture's scale: a
    // premultiplied ARGB image of the picture's pixels, which is the caller's and must outlive its
    // use here; null for none. OverlayChanged repaints the picture pixels `pixels` of it.
    void SetOverlay(const QImage* overlay);
    void OverlayChanged(const QRect& pixels);

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void WatchCanvas();
    void RequestRepaint(const QRect& changed);
    void UpdateOpacity();
    const QImage& Shown();
    // Where picture pixels stand on the control at the current scale.
    QRect OnControl(const QRect& pixels) const;

    TPicture picture_;
    // The picture as it is painted: keyed out and premultiplied for a transparent control, so that
    // a paint only copies and blends, never converts.
    QImage shownCopy_;
    std::uint64_t copiedGeneration_ = ~std::uint64_t{0};
    bool watching_ = false;
    bool repaintRequested_ = false;
    bool held_ = false;
    QRect pendingRepaint_;
    double viewScale_ = 1;
    // The control's size at 100 %, which a new picture gets: dividing a scaled size by the scale
    // rounds, and a bitmap 998 pixels wide would never show its last two columns.
    QSize unscaledSize_;
    const QImage* overlay_ = nullptr;
};
