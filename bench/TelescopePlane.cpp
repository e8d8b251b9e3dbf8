#include "bench/TelescopePlane.h"

#include "app/toolkit/TBitmap.h"
#include "scene/DecodeScene.h"
#include "scene/TelescopeScene.h"

ScenePlane TelescopePlane()
{
    static ScenePlane plane = [] {
        ScenePlane made = nullptr;
        AllocMatrix(kPlaneWidth, kPlaneHeight, &made);
        TBitmap picture;
        DrawTelescopeScene(picture);
        DecodeScene(picture, made);
        return made;
    }();
    return plane;
}
