// What is wrong with where a scene puts its eyepiece and its entrance, as a telescope maker needs to
// hear it: an eyepiece that no ray can reach, an entrance that walls block.
#pragma once

#include "kernel/scene/ScenePlane.h"
#include "document/scenefile/SceneMetadata.h"

#include <QStringList>

// One sentence per fault of `metadata`'s places on `plane`, none when both are fine or absent:
// an eyepiece with no wall pixel in it (one lying wholly in free space, say) counts no ray, since a
// ray reaches the eyepiece by being absorbed on a wall pixel inside it; an entrance that crosses
// walls lets no parallel light in there.
QStringList PlaceWarnings(ScenePlane plane, const SceneMetadata& metadata);
