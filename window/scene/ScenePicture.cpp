// Moving scene pictures between values and the toolkit's bitmaps.
#include "window/scene/ScenePicture.h"

#include "window/app/toolkit/TBitmap.h"

#include <cassert>
#include <cstring>

// Copies scene pictures into toolkit bitmaps through PutScenePicture, which fixes format and size
// before it writes any row.
void DrawTelescopeScene(TBitmap& picture) { PutScenePicture(BuiltInScenePicture(), picture); }

Scene BuiltInSceneShownIn(const TBitmap& sceneLayer) { return {sceneLayer.Image(), BuiltInMetadata()}; }

void PutScenePicture(const QImage& picture, TBitmap& bitmap)
{
    assert(picture.format() == QImage::Format_BGR888);
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetWidth(picture.width());
    bitmap.SetHeight(picture.height());
    // Only the pixels' bytes, 3000 for a width of 1000: QImage pads its rows, and the two row
    // lengths need not agree.
    const auto rowBytes = static_cast<std::size_t>(picture.width()) * 3;
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(bitmap.ScanLine(y), picture.constScanLine(y), rowBytes);
}
