// Painting and restoring rectangles row by row through the picture's scan lines.
#include "document/scenefile/PaintMaterial.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

namespace {

// Painting clips the rectangle, saves the old colour bytes and plane codes row by row, and writes
// the material into both; restoring walks the same rectangle in the same order to copy them back.
// Overlapping paints must be restored latest first, since each one saved what the earlier one had
// left.
PixelRect Clipped(PixelRect r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, kPlaneWidth - 1),
            std::min(r.bottom, kPlaneHeight - 1)};
}

} // namespace

ReplacedPixels PaintMaterial(QImage& picture, ScenePlane plane, PixelRect rect, const Material& material)
{
    assert(picture.format() == QImage::Format_BGR888 && picture.width() == kPlaneWidth &&
           picture.height() == kPlaneHeight);
    ReplacedPixels replaced;
    const PixelRect r = Clipped(rect);
    // A rectangle wholly outside turns inside out when clipped: columns 1005 to 1010 become 1005
    // to 999. The default rect returned here counts as empty, so restoring it does nothing.
    if (r.left > r.right || r.top > r.bottom)
        return replaced;
    replaced.rect = r;
    const int width = r.right - r.left + 1;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(r.bottom - r.top + 1);
    replaced.pixels.reserve(count * 3);
    replaced.codes.reserve(count);
    for (int y = r.top; y <= r.bottom; ++y) {
        std::uint8_t* p = picture.scanLine(y) + 3 * r.left;
        // The whole row is saved before the loop below overwrites its bytes.
        replaced.pixels.insert(replaced.pixels.end(), p, p + 3 * width);
        for (int x = r.left; x <= r.right; ++x, p += 3) {
            // The plane is indexed column first, yet codes are stored row by row, so RestorePixels
            // must keep this loop nesting.
            replaced.codes.push_back(plane[x][y]);
            p[0] = material.blue;
            p[1] = material.green;
            p[2] = material.red;
            plane[x][y] = material.code;
        }
    }
    return replaced;
}

void RestorePixels(QImage& picture, ScenePlane plane, const ReplacedPixels& replaced)
{
    if (replaced.Empty())
        return;
    const PixelRect& r = replaced.rect;
    const int width = r.right - r.left + 1;
    const std::uint8_t* from = replaced.pixels.data();
    const std::int32_t* code = replaced.codes.data();
    for (int y = r.top; y <= r.bottom; ++y, from += 3 * width) {
        std::memcpy(picture.scanLine(y) + 3 * r.left, from, static_cast<std::size_t>(3 * width));
        for (int x = r.left; x <= r.right; ++x)
            plane[x][y] = *code++;
    }
}
