// Scene values and the toolkit's bitmaps: the built-in telescope as a value, a value into a bitmap.
#pragma once

#include "document/scenefile/Scene.h"

class TBitmap;

// The built-in telescope, drawn as the window draws it, with its metadata.
Scene BuiltInScene();
// The same as the window's scene layer already shows it from start-up, without drawing it again.
Scene BuiltInSceneShownIn(const TBitmap& sceneLayer);

// Makes `bitmap` a pf24bit copy of `picture` (which must be Format_BGR888), row for row, so that
// DecodeScene then reads exactly its blue bytes.
void PutScenePicture(const QImage& picture, TBitmap& bitmap);
