/*
 * Makes the plane match a picture: the blue byte, first of a pf24bit pixel's three, becomes the
 * value at plane[x][y], column first.
 */
#include "scene/DecodeScene.h"

#include "app/toolkit/TBitmap.h"

void DecodeScene(TBitmap& picture, ScenePlane plane)
{
    picture.SetPixelFormat(TPixelFormat::pf24bit);
    picture.SetWidth(kPlaneWidth);
    picture.SetHeight(kPlaneHeight);
    const TBitmap& pixels = picture;
    for (int y = 0; y < kPlaneHeight; ++y) {
        const std::uint8_t* p = pixels.ScanLine(y);
        for (int x = 0; x < kPlaneWidth; ++x, p += 3)
            plane[x][y] = p[0];
    }
}
