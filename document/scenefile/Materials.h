// The materials a scene is painted with: their codes, names and colours, as one table.
#pragma once

#include "kernel/scene/ScenePlane.h"

#include <QRgb>
#include <QtGlobal>
#include <array>
#include <cstdint>

struct Material {
    MaterialCode code;
    const char* japanese; // UTF-8, as shown in the window (translated in the context "Materials")
    const char* english;
    std::uint8_t red, green, blue; // the blue byte is the code
    QRgb Colour() const { return qRgb(red, green, blue); }
};

// The flat mirror needs a colour of its own that is neither grey nor white; amber keeps blue at 10.
inline constexpr std::array<Material, 5> kMaterials{{
    {mcAbsorber, QT_TRANSLATE_NOOP("Materials", "壁"), "wall", 0, 0, 0},
    {mcFree, QT_TRANSLATE_NOOP("Materials", "空間"), "free space", 255, 255, 255},
    {mcHorizontalMirror, QT_TRANSLATE_NOOP("Materials", "平面鏡"), "horizontal mirror", 230, 150, 10},
    {mcConcaveMirror, QT_TRANSLATE_NOOP("Materials", "凹面鏡"), "concave mirror", 128, 128, 128},
    {mcDiagonalMirror, QT_TRANSLATE_NOOP("Materials", "斜鏡"), "diagonal mirror", 192, 192, 192},
}};

constexpr bool EveryBlueByteIsItsCode()
{
    for (const Material& m : kMaterials)
        if (m.blue != m.code)
            return false;
    return true;
}
static_assert(EveryBlueByteIsItsCode(), "a material's blue byte is what the plane holds");

// Walls of another finish than the scene's paint. A wall is blue 0 and green 0 whatever its finish;
// its red byte is its reflectance, red / 255 (0, the plain wall above: the scene's value). Where
// the figures come from is said in the README ("Wall materials").
inline constexpr std::array<Material, 2> kWallFinishes{{
    {mcAbsorber, QT_TRANSLATE_NOOP("Materials", "植毛紙"), "flocking", 3, 0, 0},               // 1.2 %
    {mcAbsorber, QT_TRANSLATE_NOOP("Materials", "黒アルマイト"), "black anodised aluminium", 20, 0, 0}, // 7.8 %
}};

// What the editor offers, in its order: the walls together, then the rest.
inline constexpr std::array<const Material*, kMaterials.size() + kWallFinishes.size()> kEditorMaterials{
    &kMaterials[0], &kWallFinishes[0], &kWallFinishes[1], &kMaterials[1], &kMaterials[2], &kMaterials[3], &kMaterials[4]};

// The table entry of `code`, or null for a value that is no material.
constexpr const Material* MaterialOf(std::int32_t code)
{
    for (const Material& m : kMaterials)
        if (m.code == code)
            return &m;
    return nullptr;
}
