// The thick segment's pixels by exact integer distances, so that a pixel exactly half a width away
// is in the stroke whatever the angle, and painting them one by one.
#include "document/scenefile/PaintStroke.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// Four times the squared distance from `p` to the segment, compared with the squared width, all in
// whole numbers: within the segment's length the distance is |cross| / |v|.
bool Within(std::int64_t px, std::int64_t py, std::int64_t vx, std::int64_t vy, std::int64_t width)
{
    const std::int64_t along = px * vx + py * vy;
    const std::int64_t length2 = vx * vx + vy * vy;
    const std::int64_t w2 = width * width;
    if (along <= 0 || length2 == 0)
        return 4 * (px * px + py * py) <= w2;
    if (along >= length2) {
        const std::int64_t qx = px - vx, qy = py - vy;
        return 4 * (qx * qx + qy * qy) <= w2;
    }
    const std::int64_t cross = px * vy - py * vx;
    return 4 * cross * cross <= w2 * length2;
}

} // namespace

std::vector<PixelPoint> StrokePixels(PixelPoint from, PixelPoint to, int width)
{
    width = std::max(width, 1);
    const int reach = (width + 1) / 2;
    const int left = std::max(std::min(from.x, to.x) - reach, 0);
    const int right = std::min(std::max(from.x, to.x) + reach, kPlaneWidth - 1);
    const int top = std::max(std::min(from.y, to.y) - reach, 0);
    const int bottom = std::min(std::max(from.y, to.y) + reach, kPlaneHeight - 1);
    std::vector<PixelPoint> pixels;
    const std::int64_t vx = to.x - from.x, vy = to.y - from.y;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (Within(x - from.x, y - from.y, vx, vy, width))
                pixels.push_back({x, y});
    return pixels;
}

ReplacedStroke PaintPixels(QImage& picture, ScenePlane plane, const std::vector<PixelPoint>& pixels, const Material& material)
{
    assert(picture.format() == QImage::Format_BGR888 && picture.width() == kPlaneWidth &&
           picture.height() == kPlaneHeight);
    ReplacedStroke replaced;
    replaced.at = pixels;
    replaced.pixels.reserve(pixels.size() * 3);
    replaced.codes.reserve(pixels.size());
    for (const PixelPoint& at : pixels) {
        std::uint8_t* p = picture.scanLine(at.y) + 3 * at.x;
        replaced.pixels.insert(replaced.pixels.end(), p, p + 3);
        replaced.codes.push_back(plane[at.x][at.y]);
        p[0] = material.blue;
        p[1] = material.green;
        p[2] = material.red;
        plane[at.x][at.y] = material.code;
    }
    return replaced;
}

void RestoreStroke(QImage& picture, ScenePlane plane, const ReplacedStroke& replaced)
{
    // Backwards, so that a pixel listed twice gets what it held first.
    for (std::size_t i = replaced.at.size(); i-- > 0;) {
        const PixelPoint& at = replaced.at[i];
        std::memcpy(picture.scanLine(at.y) + 3 * at.x, replaced.pixels.data() + 3 * i, 3);
        plane[at.x][at.y] = replaced.codes[i];
    }
}
