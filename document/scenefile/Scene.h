// A scene as a value: its 24-bit picture and its metadata, apart from the window that shows it.
#pragma once

#include "kernel/scene/ScenePlane.h"
#include "kernel/scene/SceneReflectance.h"
#include "document/scenefile/SceneMetadata.h"

#include <QImage>

struct Scene {
    QImage picture; // QImage::Format_BGR888, kPlaneWidth x kPlaneHeight
    SceneMetadata metadata;
};

// The one way a picture becomes material codes: every blue byte of the 1000 x 700 `picture`
// (Format_BGR888) into the plane.
void FillPlane(const QImage& picture, ScenePlane plane);

// The reflectance a scene's walls scatter by: `metadata.reflectance`, and every red byte of the
// 1000 x 700 `picture` for the walls that carry their own.
SceneReflectance ReflectanceOf(const Scene& scene);
