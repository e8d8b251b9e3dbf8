/*
 * Copies the drawing layer's pixels, pen and brush out and back, and draws recorded rays onto its
 * canvas from their stored vertices, without marching them again.
 */
#include "session/DrawingLayer.h"

#include "app/toolkit/TBitmap.h"
#include "app/toolkit/TImage.h"
#include "trace/DrawRayPath.h"

#include <cstring>

LayerState CaptureLayer(TImage& layer)
{
    if (layer.Picture->Empty())
        return {};
    TCanvas& canvas = *layer.Canvas();
    // Shared with the bitmap until either changes: taking it costs nothing now.
    return {false, layer.Picture->Bitmap()->Image(), *canvas.Pen, *canvas.Brush};
}

void RestoreLayer(TImage& layer, const LayerState& state)
{
    if (state.empty) {
        layer.ClearPicture();
        return;
    }
    TCanvas& canvas = *layer.Canvas();
    TBitmap& bitmap = *layer.Picture->Bitmap();
    // The row length comes from the saved image, so the layer's bitmap must match it in size and
    // pixel format.
    const auto rowBytes = static_cast<std::size_t>(state.pixels.bytesPerLine());
    for (int y = 0; y < state.pixels.height(); ++y)
        std::memcpy(bitmap.ScanLine(y), state.pixels.constScanLine(y), rowBytes);
    *canvas.Pen = state.pen;
    *canvas.Brush = state.brush;
    layer.update();
}

void RedrawPress(TImage& layer, const std::vector<RecordedRay>& rays)
{
    TCanvas& canvas = *layer.Canvas();
    canvas.Brush->Color = clBlack;
    RayPath path;
    for (const RecordedRay& ray : rays) {
        // The pen is set even for a ray that is not drawn, so the canvas ends with the last ray's
        // pen either way.
        canvas.Pen->Color = ray.penColour;
        canvas.Pen->Width = ray.penWidth;
        if (!ray.Drawn())
            continue;
        for (std::size_t i = 0; i < ray.vertices.size(); ++i) {
            path.xs[i] = ray.vertices[i].x;
            path.ys[i] = ray.vertices[i].y;
        }
        DrawRayPath(canvas, path, ray.march.segments);
    }
}
