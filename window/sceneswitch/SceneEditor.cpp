// Taking the editor's drags on the scene layer and turning them into scene steps.
#include "window/sceneswitch/SceneEditor.h"

#include "window/app/toolkit/TImage.h"
#include "kernel/scene/ScenePlane.h"
#include "window/sceneswitch/CurrentScene.h"
#include "window/sceneswitch/DragOutline.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

// An event filter on the picture turns each left-button drag into one scene change. The press
// fixes `from_`, the moves redraw the outline from there, and the release hides it and passes both
// pixels to the scene through `Finish`. Material, tool and width are read at that moment, not at
// the press. The setters report to the listeners through `Changed`, at once and in the order they
// were added.
SceneEditor::SceneEditor(TImage& picture, CurrentScene& scene)
    : QObject(&picture), picture_(picture), scene_(scene), outline_(new DragOutline(picture))
{
    picture.installEventFilter(this);
}

void SceneEditor::SetActive(bool active)
{
    active_ = active;
    // A drag under way is dropped: its release then finds `dragging_` false and changes nothing.
    dragging_ = false;
    outline_->hide();
    if (active)
        picture_.setCursor(Qt::CrossCursor);
    else
        picture_.unsetCursor();
    Changed();
}

void SceneEditor::Choose(const Material& material)
{
    material_ = &material;
    Changed();
}

void SceneEditor::ChooseTool(EditTool tool)
{
    tool_ = tool;
    dragging_ = false;
    outline_->hide();
    Changed();
}

void SceneEditor::SetWidth(int width)
{
    width_ = std::max(width, 1);
    Changed();
}

void SceneEditor::Changed()
{
    // A listener must not add another here, since growing the vector would invalidate this loop.
    for (const auto& listener : listeners_)
        listener();
}

QPoint SceneEditor::PixelAt(const QPointF& position) const
{
    // At scale 2 the position 7 gives 3.5 and so pixel 3; a drag that leaves the picture is held
    // to its border pixels.
    const QPointF at = position / picture_.ViewScale();
    return {std::clamp(static_cast<int>(std::floor(at.x())), 0, kPlaneWidth - 1),
            std::clamp(static_cast<int>(std::floor(at.y())), 0, kPlaneHeight - 1)};
}

void SceneEditor::ShowOutline(QPoint to)
{
    switch (tool_) {
    case EditTool::Rectangle:
    case EditTool::Eyepiece: outline_->ShowRect(from_, to); break;
    case EditTool::Line: outline_->ShowLine(from_, to, width_); break;
    // The entrance is a column: the drag's rows at the column it began in.
    case EditTool::Entrance: outline_->ShowRect(from_, QPoint(from_.x(), to.y())); break;
    }
}

void SceneEditor::Finish(QPoint to)
{
    switch (tool_) {
    case EditTool::Rectangle: scene_.Paint({from_.x(), from_.y(), to.x(), to.y()}, *material_); break;
    case EditTool::Line: scene_.Stroke({from_.x(), from_.y()}, {to.x(), to.y()}, width_, *material_); break;
    case EditTool::Eyepiece: {
        // Sorted, since a drag may run any way: (9, 4) to (2, 7) becomes 2, 4, 9, 7.
        scene_.SetEyepiece({std::min(from_.x(), to.x()), std::min(from_.y(), to.y()), std::max(from_.x(), to.x()),
                            std::max(from_.y(), to.y())});
        break;
    }
    case EditTool::Entrance:
        scene_.SetEntrance({from_.x(), std::min(from_.y(), to.y()), std::max(from_.y(), to.y())});
        break;
    }
}

bool SceneEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (!active_ || watched != &picture_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            dragging_ = true;
            from_ = PixelAt(mouse->position());
            ShowOutline(from_);
        }
        return true; // not a press of the ray tools
    }
    case QEvent::MouseMove:
        if (dragging_)
            ShowOutline(PixelAt(static_cast<QMouseEvent*>(event)->position()));
        return false; // the read-outs still follow the pointer
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Another button's release is swallowed but leaves the left button's drag going.
        if (!dragging_ || mouse->button() != Qt::LeftButton)
            return true;
        dragging_ = false;
        outline_->hide();
        Finish(PixelAt(mouse->position()));
        return true;
    }
    default: return false;
    }
}
