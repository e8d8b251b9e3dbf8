// The document beneath the window: the scene in use, the history of steps, and the ray kind and
// mouse role the window shows. It has no widgets; whoever needs it is given it.
#pragma once

#include "document/history/History.h"
#include "document/history/SessionCommands.h"
#include "document/scenefile/Materials.h"
#include "document/scenefile/PaintMaterial.h"
#include "document/scenefile/PaintStroke.h"
#include "document/scenefile/Scene.h"
#include "kernel/trace/TraceScene.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Document {
public:
    // Starts on `builtIn`, with no name; PlaneB must exist, and is filled from its picture.
    explicit Document(Scene builtIn);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The scene in use: its picture (what the scene layer shows) and its metadata.
    const Scene& SceneInUse() const { return scene_; }
    // How the title and messages call it; empty for the built-in scene.
    const QString& SceneName() const { return name_; }
    // The name the report gives: the file's, or "built-in".
    QString ReportName() const;
    // Where the counts take the eyepiece; none for a scene that names none.
    const std::optional<PixelRect>& Eyepiece() const { return scene_.metadata.eyepiece; }
    // The eyepiece with its acceptance and the drawtube's axis found on the plane (FindDrawtubeAxis).
    const EyepieceView& View() const { return tracing_->view; }

    // What the scene's concave mirror reflects by.
    const ScenePrimary& Primary() const { return scene_.metadata.primary; }

    // The scene in use as every tracer takes it, made anew at each change of the scene (never
    // changed in place): a step keeps the one it was traced on.
    const std::shared_ptr<const TraceScene>& SceneToTrace() const { return tracing_; }

    // Makes `scene` the one in use: PlaneB (filled in place, since the original's handlers hold on
    // to the one plane), picture, metadata, name.
    void Install(const Scene& scene, const QString& name);
    // Paints `rect` of `material` into picture and plane; the replaced pixels put it back.
    ReplacedPixels Paint(PixelRect rect, const Material& material);
    void Unpaint(const ReplacedPixels& replaced);
    // The same for the line tool's pixels.
    ReplacedStroke Paint(const std::vector<PixelPoint>& pixels, const Material& material);
    void Unpaint(const ReplacedStroke& replaced);
    // The scene's metadata (its eyepiece and entrance, say) in place of what it was; the pixels stay.
    void SetMetadata(const SceneMetadata& metadata);

    // Whether the scene in use differs from every scene a file holds as it is (the built-in one,
    // and each opened or saved): edits that would be lost.
    bool SceneUnsaved() const;
    // The scene in use, as it is now, is what a file holds: it was just opened or saved.
    void SceneKept();

    History& Steps() { return history_; }
    const History& Steps() const { return history_; }
    // The session's commands (press, erase, starlight, scene change, undo, redo), which alone
    // change the history.
    SessionCommands& Commands() { return commands_; }
    const SessionCommands& Commands() const { return commands_; }

    RayKind Kind() const { return kind_; }
    MouseRole Role() const { return role_; }
    void SetKind(RayKind kind);
    void SetRole(MouseRole role);

    // Called after the scene in use changed, and after the kind or the role did.
    void OnSceneChanged(std::function<void()> listener) { sceneListeners_.push_back(std::move(listener)); }
    void OnChoicesChanged(std::function<void()> listener) { choiceListeners_.push_back(std::move(listener)); }

private:
    // The one place a change of the scene reaches the tracers: the scene to trace made from
    // PlaneB and the metadata as they are now, then the listeners told.
    void SceneChanged();
    std::shared_ptr<const TraceScene> MakeTraceScene(const TraceScene* earlier) const;
    void ChoicesChanged();
    // The fingerprints of the pictures kept so far, taken only when asked whether the scene is
    // unsaved: a run that never asks (the command line's) spends nothing on them.
    void TakeFingerprints() const;

    Scene scene_;
    QString name_;
    // Fingerprints of the pictures files hold, rather than the pictures: a long session opens many.
    mutable std::vector<QByteArray> kept_;
    // Pictures kept whose fingerprints are not taken yet; they share the picture's pixels until it
    // is painted.
    mutable std::vector<QImage> unprinted_;
    History history_;
    SessionCommands commands_{*this};
    RayKind kind_ = RayKind::Single;
    MouseRole role_ = MouseRole::Start;
    std::shared_ptr<const TraceScene> tracing_;
    std::vector<std::function<void()>> sceneListeners_, choiceListeners_;
};

// The scene steps' changes: a whole other scene in place of the one in use, and a painted rectangle.
std::shared_ptr<const SceneChange> SceneSwap(Document& document, Scene after, QString afterName);
std::shared_ptr<const SceneChange> ScenePaint(Document& document, PixelRect rect, const Material& material);
