#include "scene/DecodeScene.h"

#include "app/toolkit/TBitmap.h"
#include "scenefile/Scene.h"

void DecodeScene(TBitmap& picture, ScenePlane plane)
{
    picture.SetPixelFormat(TPixelFormat::pf24bit);
    picture.SetWidth(kPlaneWidth);
    picture.SetHeight(kPlaneHeight);
    FillPlane(picture.Image(), plane);
}
