// The drawing surface of a bitmap: pen, brush, move-to, line-to and rectangles, in pixels.
// Coordinates: origin top-left, y down. Drawing is clipped to the bitmap.
#pragma once

#include "window/app/toolkit/TColor.h"

#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>

class TBitmap;

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    std::optional<TColor> OnlyOnto; // lines set only the pixels of this colour
};

struct TBrush {
    TColor Color = clWhite;
};

class TCanvas {
public:
    explicit TCanvas(TBitmap& target);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen* const Pen = &pen_;
    TBrush* const Brush = &brush_;

    void MoveTo(int x, int y);
    // Draws from the pen position to (x, y), leaving out the pixel (x, y) itself.
    void LineTo(int x, int y);
    // Fills with the brush and outlines with the pen; covers x1 .. x2-1, y1 .. y2-1.
    void Rectangle(int x1, int y1, int x2, int y2);

    QPoint PenPos() const { return pos_; }

    // While held, drawing moves the pen and leaves the pixels alone: for a picture hidden from view
    // that its owner draws again whole before it is shown.
    void Hold(bool held) { held_ = held; }

    // Called after every drawing operation with the pixels it may have touched, clipped to the
    // bitmap (the picture control repaints just those).
    std::function<void(const QRect&)> OnChange;

private:
    void Changed(const QRect& touched);

    TBitmap& target_;
    TPen pen_;
    TBrush brush_;
    QPoint pos_;
    bool held_ = false;
};
