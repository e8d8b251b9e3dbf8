/*
 * Brings a picture to the plane's size and 24 bits before FillPlane reads it into the plane.
 */
#include "window/scene/DecodeScene.h"

#include "window/app/toolkit/TBitmap.h"
#include "document/scenefile/Scene.h"

void DecodeScene(TBitmap& picture, ScenePlane plane)
{
    picture.SetPixelFormat(TPixelFormat::pf24bit);
    picture.SetWidth(kPlaneWidth);
    picture.SetHeight(kPlaneHeight);
    FillPlane(picture.Image(), plane);
}
