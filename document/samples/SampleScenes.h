// The example scenes installed with the program: the built-in telescope and variants of it
// that show what baffles, a dew shield and an unblackened tube do. Each is the built-in scene
// with a few rectangles painted over it, given as data.
#pragma once

#include "kernel/scene/SceneRegions.h"
#include "kernel/scene/ScenePlane.h"
#include "document/scenefile/Scene.h"

#include <span>

struct SampleEdit {
    PixelRect rect;
    MaterialCode material;
};

struct SampleScene {
    const char* fileName;
    const char* title; // UTF-8
    std::span<const SampleEdit> edits;
    Entrance entrance;
};

std::span<const SampleScene> SampleScenes();

// The built-in scene's picture `builtIn` with the sample's edits painted, and the sample's metadata.
Scene MakeSampleScene(const SampleScene& sample, const QImage& builtIn);
