// What a drag of the editor will change, shown over the picture while the button is held: a
// rectangle of whole pixels or a stroke between two pixels, at the picture's scale.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class TImage;

class DragOutline : public QWidget {
public:
    // Lies over the whole of `picture`, hidden until asked, and lets the mouse through to it.
    explicit DragOutline(TImage& picture);

    // The pixels from `a` to `b`, corners included.
    void ShowRect(QPoint a, QPoint b);
    // The stroke of `width` pixels between the pixels `a` and `b`.
    void ShowLine(QPoint a, QPoint b, int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Cover();

    TImage& picture_;
    bool line_ = false;
    QPoint a_, b_;
    int width_ = 1;
    QRect shownArea_; // where the outline last stood, on the control
};
