// 表示 > 名前: the parts' names beside them, on a layer of their own above the scene layer; it takes
// no pointer and is never part of the drawing. Exports carry the names only when this shows them.
#pragma once

#include "document/labels/PartLabels.h"

#include <QWidget>
#include <array>

class Document;
class TImage;

class LabelsOverlay : public QWidget {
public:
    // A child of the scene layer, over all of it at any zoom; hidden until SetShown(true). Follows
    // the document's scene and the language in use.
    LabelsOverlay(TImage& sceneLayer, Document& document);

    void SetShown(bool shown);
    bool Shown() const { return !isHidden(); }

    // The names as placed for the scene in use, in the language in use.
    const PlacedLabels& Placed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TImage& layer_;
    Document& document_;
    bool stale_ = true; // the scene changed since the names were placed
    std::array<QString, 6> names_;
    PlacedLabels placed_;
};
