// The editor's scene steps beyond the painted rectangle: a stroke of the line tool, and the scene's
// eyepiece or entrance put somewhere else.
#pragma once

#include "document/history/Step.h"
#include "document/scenefile/Materials.h"
#include "document/scenefile/SceneMetadata.h"
#include "kernel/trace/RayFate.h"

#include <memory>

class Document;

// Paints the stroke of `width` from `from` to `to` (StrokePixels) in `material`.
std::shared_ptr<const SceneChange> SceneStroke(Document& document, PixelPoint from, PixelPoint to, int width,
                                               const Material& material);
// Gives the scene `after` as its metadata; undo brings back the metadata it has now.
std::shared_ptr<const SceneChange> SceneMetadataChange(Document& document, SceneMetadata after);
