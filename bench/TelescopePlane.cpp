/*
 * Draws the telescope picture into a temporary bitmap on the first call and decodes it into an
 * allocated plane that later calls return.
 */
#include "bench/TelescopePlane.h"

#include "window/app/toolkit/TBitmap.h"
#include "window/scene/DecodeScene.h"
#include "window/scene/ScenePicture.h"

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
