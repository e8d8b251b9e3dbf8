#include "tests/support/TestPlane.h"

#include "app/toolkit/TBitmap.h"
#include "scene/DecodeScene.h"
#include "scene/TelescopeScene.h"

#include <cstdlib>

TestPlane::TestPlane()
{
    AllocMatrix(kPlaneWidth, kPlaneHeight, &cells_);
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y)
            cells_[x][y] = mcFree;
}

TestPlane::~TestPlane()
{
    if (!cells_)
        return;
    for (int x = 0; x < kPlaneWidth; ++x)
        std::free(cells_[x]);
    std::free(cells_);
}

TestPlane TestPlane::Telescope()
{
    TestPlane plane;
    TBitmap picture;
    DrawTelescopeScene(picture);
    DecodeScene(picture, plane.cells_);
    return plane;
}
