// Where the study of a scene counts the eyepiece and lets parallel light in, and the primary it reflects by: the scene's own places,
// or the built-in telescope's where its file names none, as for the command line and the window alike.
#pragma once

#include "kernel/scene/SceneRegions.h"
#include "document/scenefile/SceneMetadata.h"

#include <numbers>

struct StudyPlaces {
    PixelRect eyepiece;
    Entrance entrance;
    ScenePrimary primary;
    double acceptance = std::numbers::pi / 2; // radians: the eyepiece's cone, every direction without the key
};

inline StudyPlaces StudyPlacesOf(const SceneMetadata& metadata)
{
    return {metadata.eyepiece.value_or(kBuiltInEyepiece), metadata.entrance.value_or(kBuiltInEntrance), metadata.primary,
            metadata.acceptanceDeg.value_or(90) * std::numbers::pi / 180};
}
