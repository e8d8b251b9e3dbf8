// The scene editor's mode: while on, a drag on the picture paints a rectangle or a stroke of one
// material, or puts the eyepiece or the entrance where it was dragged.
#pragma once

#include "document/scenefile/Materials.h"

#include <QObject>
#include <QPoint>
#include <functional>
#include <vector>

class CurrentScene;
class DragOutline;
class TImage;

enum class EditTool { Rectangle, Line, Eyepiece, Entrance };

class SceneEditor : public QObject {
public:
    // Watches `picture` (the scene layer) for the presses it takes while the mode is on.
    SceneEditor(TImage& picture, CurrentScene& scene);

    bool Active() const { return active_; }
    // Off: presses work as they always did. On, the pointer over the picture is a cross.
    void SetActive(bool active);
    const Material& Chosen() const { return *material_; }
    void Choose(const Material& material);
    EditTool Tool() const { return tool_; }
    void ChooseTool(EditTool tool);
    // The line tool's stroke width in pixels, at least 1.
    int Width() const { return width_; }
    void SetWidth(int width);

    // Called after the mode, the material, the tool or the width changed.
    void OnChange(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint PixelAt(const QPointF& position) const;
    void ShowOutline(QPoint to);
    void Finish(QPoint to);
    void Changed();

    TImage& picture_;
    CurrentScene& scene_;
    bool active_ = false;
    const Material* material_ = &kMaterials.front();
    EditTool tool_ = EditTool::Rectangle;
    int width_ = 3;
    bool dragging_ = false;
    QPoint from_;
    DragOutline* outline_;
    std::vector<std::function<void()>> listeners_;
};
