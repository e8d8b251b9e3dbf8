// One scene as the tracing reads it: the plane, the mirror its concave-mirror pixels reflect by,
// what its walls scatter, the eyepiece that takes the light and the entrance starlight comes in
// through. Made whole and never changed afterwards, so a recorded step can keep the one it was
// traced on and be traced again on it whatever the scene in use has become.
#pragma once

#include "kernel/scene/ScenePrimary.h"
#include "kernel/scene/SceneReflectance.h"
#include "kernel/scene/SceneRegions.h"
#include "kernel/scene/SharedPlane.h"
#include "kernel/trace/EyepieceView.h"

struct TraceScene {
    SharedPlane plane;
    ScenePrimary primary = kBuiltInPrimary;
    SceneReflectance reflectance = {};
    EyepieceView view = {};
    Entrance entrance = kBuiltInEntrance;

    ScenePlane Plane() const { return plane.Plane(); }
};
