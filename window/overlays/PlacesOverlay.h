// 表示 > 接眼部と入口: the scene's eyepiece rectangle and entrance segment drawn over the picture,
// on a layer of their own that no export, count or drawing ever sees.
#pragma once

#include <QWidget>

class Document;
class TImage;

class PlacesOverlay : public QWidget {
public:
    // Lies over the whole of `picture` (the scene layer), lets the mouse through, and follows the
    // document's scene: where it puts the eyepiece and the entrance now. Hidden until shown.
    PlacesOverlay(TImage& picture, Document& document);

    void SetShown(bool shown);
    bool Shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TImage& picture_;
    Document& document_;
    bool shown_ = false;
};
