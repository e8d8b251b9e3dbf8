// The scene the window shows and traces against: switching to another one, and editing it, as
// steps of the session that undo takes back; the document's scene shown in the window.
#pragma once

#include "kernel/scene/SceneRegions.h"
#include "document/scenefile/Materials.h"
#include "document/scenefile/Scene.h"
#include "document/history/Step.h"

#include <memory>

#include <QString>
#include <functional>

class Document;
class TForm1;

class CurrentScene {
public:
    // From now on the scene layer and the title show the document's scene, whenever it changes.
    CurrentScene(TForm1& form, Document& document);
    CurrentScene(const CurrentScene&) = delete;
    CurrentScene& operator=(const CurrentScene&) = delete;

    // The scene in use.
    const Scene& Current() const;
    const SceneMetadata& Metadata() const;
    // How the title and messages call it; empty for the built-in scene.
    const QString& Name() const;

    // Makes `scene` current as one step: picture, plane, title, and the drawing traced again.
    void MakeCurrent(const Scene& scene, const QString& name);
    // Opens the file as the current scene; a refusal is shown in one box and changes nothing.
    // Metadata values ignored are shown in one box once the scene is open, a paragraph each.
    bool Open(const QString& path);
    // Asked once a file is read and found good, before it replaces the scene in use; false keeps
    // everything as it is (the user chose not to lose an edited scene).
    void BeforeReplacing(std::function<bool()> mayReplace) { mayReplace_ = std::move(mayReplace); }
    // Paints `rect` of `material` into picture and plane as one step, and traces again.
    void Paint(PixelRect rect, const Material& material);
    // The same for a stroke of the line tool (StrokePixels).
    void Stroke(PixelPoint from, PixelPoint to, int width, const Material& material);
    // Puts the scene's eyepiece or entrance here as one step; the drawing is traced again and counted
    // at the new place.
    void SetEyepiece(PixelRect rect);
    void SetEntrance(Entrance entrance);

private:
    // The scene layer's picture and the title as the document's scene.
    void Show();
    // Takes the edit as one step; what it makes wrong with the eyepiece or the entrance (PlaceWarnings)
    // and was not wrong before is said in one box.
    void Edit(std::shared_ptr<const SceneChange> change);

    TForm1& form_;
    Document& document_;
    std::function<bool()> mayReplace_;
};

// The window title for a scene of this name ("Photonwalk" for the built-in one).
QString SceneTitle(const QString& name);
