/*
 * Keeps the window on the document's scene and turns opening, painting and placing into scene
 * changes given to the document's commands. The methods that change the scene do not redraw it:
 * the document's scene listener runs Show, which copies the picture and sets the title. Edits go
 * through Edit, which also reports the warnings they bring.
 */
#include "window/sceneswitch/CurrentScene.h"

#include "window/app/Unit1.h"
#include "window/app/toolkit/MessageBox.h"
#include "window/app/toolkit/TBitmap.h"
#include "document/model/Document.h"
#include "document/model/SceneEdits.h"
#include "window/scene/ScenePicture.h"
#include "document/scenefile/LoadScene.h"
#include "document/scenefile/PlaceWarnings.h"

#include <QFileInfo>

CurrentScene::CurrentScene(TForm1& form, Document& document) : form_(form), document_(document)
{
    document.OnSceneChanged([this] { Show(); });
}

const Scene& CurrentScene::Current() const { return document_.SceneInUse(); }

const SceneMetadata& CurrentScene::Metadata() const { return document_.SceneInUse().metadata; }

const QString& CurrentScene::Name() const { return document_.SceneName(); }

void CurrentScene::Show()
{
    TBitmap& picture = *form_.Image2->Picture->Bitmap();
    PutScenePicture(document_.SceneInUse().picture, picture);
    form_.SetCaption(SceneTitle(document_.SceneName()));
    picture.Changed();
    form_.Image2->update();
}

// Neither asks mayReplace_ nor shows warnings; Open does both around this call.
void CurrentScene::MakeCurrent(const Scene& scene, const QString& name)
{
    document_.Commands().ChangeScene(SceneSwap(document_, scene, name));
}

bool CurrentScene::Open(const QString& path)
{
    // The order matters: a file that is refused never raises the question about replacing, and a
    // no to that question leaves the scene untouched.
    SceneLoad load = LoadSceneFile(path);
    if (const auto* refusal = std::get_if<SceneRefusal>(&load)) {
        ShowMessage(refusal->Message());
        return false;
    }
    const LoadedScene& loaded = std::get<LoadedScene>(load);
    if (mayReplace_ && !mayReplace_())
        return false;
    MakeCurrent(loaded.scene, QFileInfo(path).fileName());
    document_.SceneKept();
    // After the scene shows, so that the box tells about what is already in the window.
    if (!loaded.warnings.isEmpty())
        ShowMessage(loaded.warnings.join(QStringLiteral("\n\n")));
    return true;
}

void CurrentScene::Edit(std::shared_ptr<const SceneChange> change)
{
    // Taken before the change, since the plane and the metadata are both read afresh afterwards.
    // If one warning stood before and two stand after, only the new one is shown.
    const QStringList before = PlaceWarnings(PlaneB, Metadata());
    document_.Commands().ChangeScene(std::move(change)); // a step not taken changes nothing, and brings nothing
    QStringList brought;
    for (const QString& warning : PlaceWarnings(PlaneB, Metadata()))
        if (!before.contains(warning))
            brought << warning;
    if (!brought.isEmpty())
        ShowMessage(brought.join(QStringLiteral("\n\n")));
}

void CurrentScene::Paint(PixelRect rect, const Material& material) { Edit(ScenePaint(document_, rect, material)); }

void CurrentScene::Stroke(PixelPoint from, PixelPoint to, int width, const Material& material)
{
    Edit(SceneStroke(document_, from, to, width, material));
}

void CurrentScene::SetEyepiece(PixelRect rect)
{
    // Works on a copy of all the metadata, so that the entrance and the other values go into the
    // step unchanged.
    SceneMetadata metadata = Metadata();
    metadata.eyepiece = rect;
    Edit(SceneMetadataChange(document_, metadata));
}

void CurrentScene::SetEntrance(Entrance entrance)
{
    SceneMetadata metadata = Metadata();
    metadata.entrance = entrance;
    Edit(SceneMetadataChange(document_, metadata));
}

QString SceneTitle(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("Photonwalk") : QStringLiteral("Photonwalk - ") + name;
}
