// Painting the layout part by part, each a few rectangles of one material.
#include "document/designer/DrawTelescope.h"

#include "document/scenefile/Materials.h"

#include <algorithm>
#include <cmath>

namespace {

// Corners included; clipped to the picture.
void Fill(QImage& picture, MaterialCode code, int x1, int y1, int x2, int y2)
{
    const QRgb colour = MaterialOf(code)->Colour();
    for (int y = std::max(0, y1); y <= std::min(kPlaneHeight - 1, y2); ++y)
        for (int x = std::max(0, x1); x <= std::min(kPlaneWidth - 1, x2); ++x)
            picture.setPixel(x, y, colour);
}

constexpr int W = kWallPixels;

void DrawTube(QImage& p, const TelescopeLayout& l)
{
    // The upper wall has the drawtube's hole in it.
    Fill(p, mcAbsorber, l.openX, l.insideTop - W, l.focuserLeft - 1, l.insideTop - 1);
    Fill(p, mcAbsorber, l.focuserRight + 1, l.insideTop - W, l.endX, l.insideTop - 1);
    Fill(p, mcAbsorber, l.openX, l.insideBottom + 1, l.endX, l.insideBottom + W);
    Fill(p, mcAbsorber, l.endX - W + 1, l.insideTop - W, l.endX, l.insideBottom + W);
    if (l.dewShield) {
        // A sleeve over the tube's end, one wall further out.
        const int overlap = l.openX + 2 * W - 1;
        Fill(p, mcAbsorber, l.mouthX, l.insideTop - 2 * W, overlap, l.insideTop - W - 1);
        Fill(p, mcAbsorber, l.mouthX, l.insideBottom + W + 1, overlap, l.insideBottom + 2 * W);
    }
}

void DrawFocuser(QImage& p, const TelescopeLayout& l)
{
    const int top = l.focalRow - W + 1;
    Fill(p, mcAbsorber, l.focuserLeft - W, top, l.focuserLeft - 1, l.insideTop - 1);
    Fill(p, mcAbsorber, l.focuserRight + 1, top, l.focuserRight + W, l.insideTop - 1);
    // The cover; the field stop is the part of its underside that counts as the eyepiece.
    Fill(p, mcAbsorber, l.focuserLeft - W, top, l.focuserRight + W, l.focalRow);
}

void DrawPrimary(QImage& p, const TelescopeLayout& l)
{
    for (int y = l.apertureTop; y <= l.apertureBottom; ++y) {
        const int face = static_cast<int>(std::lround(l.PrimaryFaceX(y)));
        Fill(p, mcConcaveMirror, face, y, face + W - 1, y);
        Fill(p, mcAbsorber, face + W, y, l.mirrorBackX, y);
    }
}

void DrawDiagonal(QImage& p, const TelescopeLayout& l)
{
    // As thick as the built-in one: five silver pixels facing the primary, five black behind them.
    for (int y = l.diagonalTop; y <= l.diagonalBottom; ++y) {
        const int face = l.DiagonalFaceX(y);
        Fill(p, mcDiagonalMirror, face - 4, y, face, y);
        Fill(p, mcAbsorber, face - 9, y, face - 5, y);
    }
}

void DrawBaffles(QImage& p, const TelescopeLayout& l)
{
    for (const BaffleLayout& b : l.baffles) {
        Fill(p, mcAbsorber, b.left, l.insideTop, b.right, b.topEnd);
        Fill(p, mcAbsorber, b.left, b.bottomStart, b.right, l.insideBottom);
    }
}

} // namespace

Scene DrawTelescope(const TelescopeLayout& layout, const QString& title)
{
    Scene scene;
    scene.picture = QImage(kPlaneWidth, kPlaneHeight, QImage::Format_BGR888);
    scene.picture.fill(MaterialOf(mcFree)->Colour());
    DrawTube(scene.picture, layout);
    DrawFocuser(scene.picture, layout);
    DrawBaffles(scene.picture, layout);
    DrawPrimary(scene.picture, layout);
    DrawDiagonal(scene.picture, layout);
    scene.metadata.title = title;
    scene.metadata.eyepiece = layout.eyepiece;
    scene.metadata.entrance = layout.entrance;
    scene.metadata.primary = layout.Primary();
    return scene;
}
