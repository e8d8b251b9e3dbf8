// The scene the window shows and traces against: switching to another one, and editing it, as
// steps of the session that undo takes back.
#pragma once

#include "scene/SceneRegions.h"
#include "scenefile/Materials.h"
#include "scenefile/Scene.h"

#include <QString>

class Session;
class TForm1;

class CurrentScene {
public:
    // The window starts on the built-in scene.
    CurrentScene(TForm1& form, Session& session);
    ~CurrentScene();
    CurrentScene(const CurrentScene&) = delete;
    CurrentScene& operator=(const CurrentScene&) = delete;

    // The scene in use: the picture is the scene layer's, so edits are in it.
    Scene Current() const;
    const SceneMetadata& Metadata() const { return metadata_; }
    // How the title and messages call it; empty for the built-in scene.
    const QString& Name() const { return name_; }

    // Makes `scene` current as one step: picture, plane, title, and the drawing traced again.
    void MakeCurrent(const Scene& scene, const QString& name);
    // Opens the file as the current scene; a refusal is shown in one box and changes nothing.
    // Metadata values ignored are shown in one box once the scene is open, a paragraph each.
    bool Open(const QString& path);
    // Paints `rect` of `material` into picture and plane as one step, and traces again.
    void Paint(PixelRect rect, const Material& material);

    // Puts a scene into the window without a step: picture, plane, repaint, title.
    void Install(const Scene& scene, const QString& name);
    // After an edit of the picture in place: the plane there and the repaint.
    void PictureChanged();

private:
    TForm1& form_;
    Session& session_;
    SceneMetadata metadata_;
    QString name_;
};

// The window title for a scene of this name ("Photonwalk" for the built-in one).
QString SceneTitle(const QString& name);

// The metadata of the scene in use: that of the latest holder made, the built-in's when none is.
const SceneMetadata& CurrentSceneMetadata();
// Its name, empty for the built-in scene.
QString CurrentSceneName();
