/*
 * Keeps the window's picture, PlaneB, the metadata and the name in step as one current scene.
 * MakeCurrent and Paint change nothing themselves: they hand the session a SceneChange, whose Put
 * makes the change and whose TakeBack undoes it, through Install for a whole scene or on the
 * pixels for a rectangle. Either way ends in PictureChanged. The free functions at the end answer
 * from the holder registered in theCurrent.
 */
#include "sceneswitch/CurrentScene.h"

#include "app/Unit1.h"
#include "app/toolkit/MessageBox.h"
#include "app/toolkit/TBitmap.h"
#include "scene/DecodeScene.h"
#include "scenefile/LoadScene.h"
#include "scenefile/PaintMaterial.h"
#include "session/Session.h"

#include <QFileInfo>
#include <memory>

namespace {

const CurrentScene* theCurrent = nullptr;

TBitmap& Picture(TForm1& form) { return *form.Image2->Picture->Bitmap(); }

// Holds both scenes whole, so either direction can be repeated without regard to what the window
// shows.
class SceneSwap : public SceneChange {
public:
    SceneSwap(CurrentScene& holder, Scene before, QString beforeName, Scene after, QString afterName)
        : holder_(holder), before_(std::move(before)), beforeName_(std::move(beforeName)), after_(std::move(after)),
          afterName_(std::move(afterName))
    {
    }
    void Put() const override { holder_.Install(after_, afterName_); }
    void TakeBack() const override { holder_.Install(before_, beforeName_); }

private:
    CurrentScene& holder_;
    Scene before_;
    QString beforeName_;
    Scene after_;
    QString afterName_;
};

class ScenePaint : public SceneChange {
public:
    ScenePaint(CurrentScene& holder, TForm1& form, PixelRect rect, const Material& material)
        : holder_(holder), form_(form), rect_(rect), material_(material)
    {
    }
    void Put() const override
    {
        // Taken afresh at each Put, which is why the field is mutable; TakeBack is exact only on
        // the picture as this Put left it.
        replaced_ = PaintMaterial(Picture(form_), PlaneB, rect_, material_);
        holder_.PictureChanged();
    }
    void TakeBack() const override
    {
        RestorePixels(Picture(form_), PlaneB, replaced_);
        holder_.PictureChanged();
    }

private:
    CurrentScene& holder_;
    TForm1& form_;
    PixelRect rect_;
    // A reference, so the material must live as long as this step, not just during the call to
    // Paint.
    const Material& material_;
    mutable ReplacedPixels replaced_; // what the last Put painted over
};

} // namespace

CurrentScene::CurrentScene(TForm1& form, Session& session)
    : form_(form), session_(session), metadata_(BuiltInMetadata())
{
    theCurrent = this;
}

CurrentScene::~CurrentScene()
{
    // A holder made later has taken over the registration, which must then stay.
    if (theCurrent == this)
        theCurrent = nullptr;
}

Scene CurrentScene::Current() const
{
    // PutScenePicture demands BGR888, so a scene taken here can be installed again.
    return {Picture(form_).Image().convertToFormat(QImage::Format_BGR888), metadata_};
}

void CurrentScene::Install(const Scene& scene, const QString& name)
{
    TBitmap& picture = Picture(form_);
    // Must come before DecodeScene, which reads the codes from this bitmap.
    PutScenePicture(scene.picture, picture);
    // Filled in place: the tracers and the study hold on to the one plane.
    DecodeScene(picture, PlaneB);
    metadata_ = scene.metadata;
    name_ = name;
    form_.SetCaption(SceneTitle(name));
    PictureChanged();
}

void CurrentScene::PictureChanged()
{
    Picture(form_).Changed();
    form_.Image2->update();
}

void CurrentScene::MakeCurrent(const Scene& scene, const QString& name)
{
    // Current() and name_ are read here, before the change, as what TakeBack returns to.
    session_.ChangeScene(std::make_shared<SceneSwap>(*this, Current(), name_, scene, name));
}

bool CurrentScene::Open(const QString& path)
{
    SceneLoad load = LoadSceneFile(path);
    // A refusal leaves before MakeCurrent, so the scene in use stays and no step is made; mere
    // warnings still count as opened.
    if (const auto* refusal = std::get_if<SceneRefusal>(&load)) {
        ShowMessage(refusal->Message());
        return false;
    }
    const LoadedScene& loaded = std::get<LoadedScene>(load);
    MakeCurrent(loaded.scene, QFileInfo(path).fileName());
    // After the scene shows, so that the box tells about what is already in the window.
    if (!loaded.warnings.isEmpty())
        ShowMessage(loaded.warnings.join(QStringLiteral("\n\n")));
    return true;
}

void CurrentScene::Paint(PixelRect rect, const Material& material)
{
    session_.ChangeScene(std::make_shared<ScenePaint>(*this, form_, rect, material));
}

QString SceneTitle(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("Photonwalk") : QStringLiteral("Photonwalk - ") + name;
}

const SceneMetadata& CurrentSceneMetadata()
{
    // Static because a reference is returned, which must outlast the call.
    static const SceneMetadata builtIn = BuiltInMetadata();
    return theCurrent ? theCurrent->Metadata() : builtIn;
}

QString CurrentSceneName()
{
    return theCurrent ? theCurrent->Name() : QString();
}
