// The stroke and the metadata change as steps that put their change and take it back.
#include "document/model/SceneEdits.h"

#include "document/model/Document.h"
#include "document/scenefile/PaintStroke.h"

namespace {

// Keeps the stroke's pixels rather than its end points, so each Put paints the same set. TakeBack
// needs an earlier Put, whose replaced pixels it restores. The material is a reference and must
// outlive the step.
class Stroke : public SceneChange {
public:
    Stroke(Document& document, std::vector<PixelPoint> pixels, const Material& material)
        : document_(document), pixels_(std::move(pixels)), material_(material)
    {
    }
    void Put() const override { replaced_ = document_.Paint(pixels_, material_); }
    void TakeBack() const override { document_.Unpaint(replaced_); }

private:
    Document& document_;
    std::vector<PixelPoint> pixels_;
    const Material& material_;
    mutable ReplacedStroke replaced_; // what the last Put painted over
};

class MetadataChange : public SceneChange {
public:
    // `before_` is copied from the document now, so the step must be made before the metadata
    // changes.
    MetadataChange(Document& document, SceneMetadata after)
        : document_(document), before_(document.SceneInUse().metadata), after_(std::move(after))
    {
    }
    // Replaces the metadata whole: to move the eyepiece alone, `after` must also carry the present
    // title, mirror and entrance.
    void Put() const override { document_.SetMetadata(after_); }
    void TakeBack() const override { document_.SetMetadata(before_); }

private:
    Document& document_;
    SceneMetadata before_, after_;
};

} // namespace

std::shared_ptr<const SceneChange> SceneStroke(Document& document, PixelPoint from, PixelPoint to, int width,
                                               const Material& material)
{
    // The pixels are worked out once, here; nothing is painted until Put.
    return std::make_shared<Stroke>(document, StrokePixels(from, to, width), material);
}

std::shared_ptr<const SceneChange> SceneMetadataChange(Document& document, SceneMetadata after)
{
    return std::make_shared<MetadataChange>(document, std::move(after));
}
