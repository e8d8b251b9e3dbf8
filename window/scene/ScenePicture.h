// Scene values and the toolkit's bitmaps: the built-in telescope into a bitmap, a value into a bitmap.
#pragma once

#include "document/scenefile/BuiltInScene.h"

class TBitmap;

// Makes `picture` a 24-bit 1000 x 700 bitmap holding the telescope (BuiltInScenePicture).
void DrawTelescopeScene(TBitmap& picture);
// The built-in scene as the window's scene layer already shows it from start-up, without drawing it again.
Scene BuiltInSceneShownIn(const TBitmap& sceneLayer);

// Makes `bitmap` a pf24bit copy of `picture` (which must be Format_BGR888), row for row, so that
// DecodeScene then reads exactly its blue bytes.
void PutScenePicture(const QImage& picture, TBitmap& bitmap);
