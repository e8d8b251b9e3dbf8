// The document's scene, choices and the two scene changes of opening and painting a rectangle.
#include "document/model/Document.h"

#include "document/scenefile/StudyPlaces.h"
#include "kernel/scene/ScenePlane.h"

#include <QCryptographicHash>
#include <algorithm>
#include <numbers>

namespace {

// Hashes the pixel bytes alone, at three bytes a pixel as the scene's format has them; neither the
// metadata nor the width and height go in.
QByteArray Fingerprint(const QImage& picture)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Row by row, since QImage pads each scan line to a multiple of four bytes: a row 999 pixels
    // wide has 2997 bytes of picture and 3 of padding, whose content could make equal pictures
    // differ.
    for (int y = 0; y < picture.height(); ++y)
        hash.addData(QByteArrayView(picture.constScanLine(y), picture.width() * 3));
    return hash.result();
}

} // namespace

Document::Document(Scene builtIn) : scene_(std::move(builtIn))
{
    // PlaneB is filled first because MakeTraceScene copies it. The last call counts the starting
    // scene as kept, so a new document has nothing unsaved.
    FillPlane(scene_.picture, PlaneB);
    tracing_ = MakeTraceScene(nullptr);
    SceneKept();
}

bool Document::SceneUnsaved() const
{
    TakeFingerprints();
    // Compared by content, not by a flag: painting and then undoing gives the same pixels, whose
    // fingerprint is found again.
    return std::find(kept_.begin(), kept_.end(), Fingerprint(scene_.picture)) == kept_.end();
}

void Document::SceneKept()
{
    unprinted_.push_back(scene_.picture);
    // A few pictures at most wait: each may hold a copy of its own once the scene is painted.
    if (unprinted_.size() > 2)
        TakeFingerprints();
}

void Document::TakeFingerprints() const
{
    // A picture kept twice, such as one saved again without a change, adds its fingerprint once.
    for (const QImage& picture : unprinted_)
        if (QByteArray print = Fingerprint(picture); std::find(kept_.begin(), kept_.end(), print) == kept_.end())
            kept_.push_back(std::move(print));
    // Lets go of the pictures, and so of pixel copies that only this list still held.
    unprinted_.clear();
}

std::shared_ptr<const TraceScene> Document::MakeTraceScene(const TraceScene* earlier) const
{
    auto traced = std::make_shared<TraceScene>();
    // A copy, so that later painting into PlaneB does not reach a step that still holds this trace
    // scene.
    traced->plane = SharedPlane::Copy(PlaneB, earlier ? &earlier->plane : nullptr);
    traced->primary = scene_.metadata.primary;
    traced->reflectance = ReflectanceOf(scene_);
    traced->view = EyepieceView{scene_.metadata.eyepiece};
    // Degrees become radians, 90 giving about 1.571; with no acceptance the view keeps its
    // default.
    if (scene_.metadata.acceptanceDeg)
        traced->view.acceptance = *scene_.metadata.acceptanceDeg * std::numbers::pi / 180;
    const ScenePlane plane = traced->Plane();
    // The axis is looked for on the copy just made, and needs the eyepiece already set in the
    // view.
    FindDrawtubeAxis(traced->view, [plane](int x, int y) { return plane[x][y] == mcFree; });
    traced->entrance = StudyPlacesOf(scene_.metadata).entrance;
    return traced;
}

QString Document::ReportName() const { return name_.isEmpty() ? QStringLiteral("built-in") : name_; }

void Document::Install(const Scene& scene, const QString& name)
{
    scene_ = scene;
    name_ = name;
    FillPlane(scene_.picture, PlaneB);
    SceneChanged();
}

// What it returns is the only record of the old pixels. Unpaint writes them back as they were, so
// overlapping edits must be undone newest first.
ReplacedPixels Document::Paint(PixelRect rect, const Material& material)
{
    ReplacedPixels replaced = PaintMaterial(scene_.picture, PlaneB, rect, material);
    SceneChanged();
    return replaced;
}

void Document::Unpaint(const ReplacedPixels& replaced)
{
    RestorePixels(scene_.picture, PlaneB, replaced);
    SceneChanged();
}

ReplacedStroke Document::Paint(const std::vector<PixelPoint>& pixels, const Material& material)
{
    ReplacedStroke replaced = PaintPixels(scene_.picture, PlaneB, pixels, material);
    SceneChanged();
    return replaced;
}

void Document::Unpaint(const ReplacedStroke& replaced)
{
    RestoreStroke(scene_.picture, PlaneB, replaced);
    SceneChanged();
}

// PlaneB needs no refill, but the trace scene does need making again: its mirror, eyepiece and
// entrance come from the metadata.
void Document::SetMetadata(const SceneMetadata& metadata)
{
    scene_.metadata = metadata;
    SceneChanged();
}

void Document::SetKind(RayKind kind)
{
    // An unchanged kind tells no one, so a listener that sets the same kind again does not start
    // an endless round.
    if (kind == kind_)
        return;
    kind_ = kind;
    ChoicesChanged();
}

void Document::SetRole(MouseRole role)
{
    if (role == role_)
        return;
    role_ = role;
    ChoicesChanged();
}

void Document::SceneChanged()
{
    // Made before the listeners run, so that one asking for View or SceneToTrace gets the new
    // scene. A listener must not register another here: the list may move while it is walked.
    tracing_ = MakeTraceScene(tracing_.get());
    for (const auto& listener : sceneListeners_)
        listener();
}

void Document::ChoicesChanged()
{
    for (const auto& listener : choiceListeners_)
        listener();
}

namespace {

class Swap : public SceneChange {
public:
    // The scene to go back to is read here, so the step must be made before its change is put.
    Swap(Document& document, Scene after, QString afterName)
        : document_(document), before_(document.SceneInUse()), beforeName_(document.SceneName()),
          after_(std::move(after)), afterName_(std::move(afterName))
    {
    }
    void Put() const override { document_.Install(after_, afterName_); }
    void TakeBack() const override { document_.Install(before_, beforeName_); }

private:
    Document& document_;
    Scene before_;
    QString beforeName_;
    Scene after_;
    QString afterName_;
};

// Takes back what its last Put returned, so Put comes first; each new Put records the pixels
// afresh. The document and the material are held by reference and must outlive the step.
class Paint : public SceneChange {
public:
    Paint(Document& document, PixelRect rect, const Material& material)
        : document_(document), rect_(rect), material_(material)
    {
    }
    void Put() const override { replaced_ = document_.Paint(rect_, material_); }
    void TakeBack() const override { document_.Unpaint(replaced_); }

private:
    Document& document_;
    PixelRect rect_;
    const Material& material_;
    mutable ReplacedPixels replaced_; // what the last Put painted over
};

} // namespace

std::shared_ptr<const SceneChange> SceneSwap(Document& document, Scene after, QString afterName)
{
    return std::make_shared<Swap>(document, std::move(after), std::move(afterName));
}

// Making the step paints nothing; the picture changes at Put.
std::shared_ptr<const SceneChange> ScenePaint(Document& document, PixelRect rect, const Material& material)
{
    return std::make_shared<Paint>(document, rect, material);
}
