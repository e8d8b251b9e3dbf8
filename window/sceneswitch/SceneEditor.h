// The scene editor's mode: while on, a drag on the picture paints a rectangle of one material.
#pragma once

#include "scenefile/Materials.h"

#include <QObject>
#include <QPoint>

class CurrentScene;
class QRubberBand;
class TImage;

class SceneEditor : public QObject {
public:
    // Watches `picture` (the scene layer) for the presses it takes while the mode is on.
    SceneEditor(TImage& picture, CurrentScene& scene);

    bool Active() const { return active_; }
    // Off: presses work as they always did.
    void SetActive(bool active);
    const Material& Chosen() const { return *material_; }
    void Choose(const Material& material) { material_ = &material; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint PixelAt(const QPointF& position) const;
    void ShowOutline(QPoint to);

    TImage& picture_;
    CurrentScene& scene_;
    bool active_ = false;
    const Material* material_ = &kMaterials.front();
    bool dragging_ = false;
    QPoint from_;
    QRubberBand* outline_;
};
