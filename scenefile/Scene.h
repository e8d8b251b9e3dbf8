// A scene as a value: its 24-bit picture and its metadata, apart from the window that shows it.
#pragma once

#include "scenefile/SceneMetadata.h"

#include <QImage>

class TBitmap;

struct Scene {
    QImage picture; // QImage::Format_BGR888, kPlaneWidth x kPlaneHeight: the layout of a pf24bit TBitmap
    SceneMetadata metadata;
};

// The built-in telescope, drawn as the window draws it, with its metadata.
Scene BuiltInScene();

// Makes `bitmap` a pf24bit copy of `picture` (which must be Format_BGR888), row for row, so that
// DecodeScene then reads exactly its blue bytes.
void PutScenePicture(const QImage& picture, TBitmap& bitmap);
