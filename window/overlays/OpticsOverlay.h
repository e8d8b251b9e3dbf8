// The optical axis and the focus of the scene's primary, where its light meets beyond the diagonal
// and where it would meet without it, on a layer of their own above the scene layer: it takes no
// pointer and is never part of the drawing, the exports or the counts.
#pragma once

#include <QWidget>

class Document;
class TImage;

class OpticsOverlay : public QWidget {
public:
    // A child of the scene layer, over all of it at any zoom; hidden until SetShown(true). Follows
    // the document's scene, whose primary it shows.
    OpticsOverlay(TImage& sceneLayer, Document& document);

    void SetShown(bool shown) { setVisible(shown); }
    bool Shown() const { return !isHidden(); }

    // Pure magenta: no material and no ray is drawn in it.
    static constexpr QRgb kColour = 0xFFFF00FF;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TImage& layer_;
    Document& document_;
};
