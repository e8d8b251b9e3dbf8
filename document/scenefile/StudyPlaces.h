// Where the study of a scene counts the eyepiece and lets parallel light in, and the primary it reflects by: the scene's own places,
// or the built-in telescope's where its file names none, as for the command line and the window alike.
#pragma once

#include "kernel/scene/SceneRegions.h"
#include "document/scenefile/SceneMetadata.h"

struct StudyPlaces {
    PixelRect eyepiece;
    Entrance entrance;
    ScenePrimary primary;
};

inline StudyPlaces StudyPlacesOf(const SceneMetadata& metadata)
{
    return {metadata.eyepiece.value_or(kBuiltInEyepiece), metadata.entrance.value_or(kBuiltInEntrance), metadata.primary};
}
