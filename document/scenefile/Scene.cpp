// A scene picture's material codes, read row by row.
#include "document/scenefile/Scene.h"

#include <cassert>

// Reads the two colour channels of a scene picture that carry data: blue as material codes, red as
// the walls' own reflectances. Both functions walk the picture row by row but store it column by
// column. Format and size are only asserted, so without assertions the caller must guarantee them.
void FillPlane(const QImage& picture, ScenePlane plane)
{
    assert(picture.format() == QImage::Format_BGR888 && picture.width() == kPlaneWidth &&
           picture.height() == kPlaneHeight);
    for (int y = 0; y < kPlaneHeight; ++y) {
        const std::uint8_t* p = picture.constScanLine(y);
        for (int x = 0; x < kPlaneWidth; ++x, p += 3)
            plane[x][y] = p[0];
    }
}

SceneReflectance ReflectanceOf(const Scene& scene)
{
    const QImage& picture = scene.picture;
    assert(picture.format() == QImage::Format_BGR888 && picture.width() == kPlaneWidth &&
           picture.height() == kPlaneHeight);
    SceneReflectance reflectance{scene.metadata.reflectance, {}};
    // One byte a pixel, column after column: pixel (2, 5) lands at 2 * 700 + 5 = 1405.
    reflectance.red.resize(static_cast<std::size_t>(kPlaneWidth) * kPlaneHeight);
    for (int y = 0; y < kPlaneHeight; ++y) {
        const std::uint8_t* p = picture.constScanLine(y);
        for (int x = 0; x < kPlaneWidth; ++x, p += 3)
            reflectance.red[static_cast<std::size_t>(x) * kPlaneHeight + static_cast<std::size_t>(y)] = p[2];
    }
    return reflectance;
}
