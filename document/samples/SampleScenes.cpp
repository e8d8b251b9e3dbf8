// The sample scenes as tables of rectangles over the built-in tube (free inside: x 198-950,
// rows 236-474; side walls at rows 233-235 and 475-477; drawtube opening at x 324-397).
#include "document/samples/SampleScenes.h"

#include "document/scenefile/Materials.h"
#include "document/scenefile/PaintMaterial.h"

#include <array>
#include <cstdlib>

namespace {

// Three black rings, 3 pixels thick, that leave rows 256-462 open: the full width of the
// primary's face (rows 260-458) still receives light parallel to the axis.
constexpr std::array kBaffles{
    SampleEdit{{260, 236, 262, 255}, mcAbsorber}, SampleEdit{{260, 463, 262, 474}, mcAbsorber},
    SampleEdit{{560, 236, 562, 255}, mcAbsorber}, SampleEdit{{560, 463, 562, 474}, mcAbsorber},
    SampleEdit{{760, 236, 762, 255}, mcAbsorber}, SampleEdit{{760, 463, 762, 474}, mcAbsorber},
};

// Both side walls carried on to the left, from x 198 to 40.
constexpr int kDewShieldStart = 40;
constexpr std::array kDewShield{
    SampleEdit{{kDewShieldStart, 233, 197, 235}, mcAbsorber},
    SampleEdit{{kDewShieldStart, 475, 197, 477}, mcAbsorber},
};

// The inner face of each side wall as a flat mirror, still backed by the black wall behind it.
constexpr std::array kMirrorWalls{
    SampleEdit{{198, 235, 323, 235}, mcHorizontalMirror},
    SampleEdit{{398, 235, 950, 235}, mcHorizontalMirror},
    SampleEdit{{198, 475, 950, 475}, mcHorizontalMirror},
};

constexpr std::array kSamples{
    SampleScene{"telescope.png", "ニュートン式望遠鏡 (Newtonian telescope)", {}, kBuiltInEntrance},
    SampleScene{"baffles.png", "バッフル 3 枚 (three baffles)", kBaffles, kBuiltInEntrance},
    SampleScene{"dew-shield.png", "フード付き (dew shield)", kDewShield, Entrance{kDewShieldStart, 236, 474}},
    SampleScene{"mirror-walls.png", "鏡の筒 (mirror walls)", kMirrorWalls, kBuiltInEntrance},
};

} // namespace

std::span<const SampleScene> SampleScenes() { return kSamples; }

Scene MakeSampleScene(const SampleScene& sample, const QImage& builtIn)
{
    QImage picture = builtIn.copy();
    // The paint keeps a plane in step with the picture; this one is dropped afterwards.
    ScenePlane plane = nullptr;
    if (AllocMatrix(kPlaneWidth, kPlaneHeight, &plane) != 0)
        std::abort();
    FillPlane(picture, plane);
    for (const SampleEdit& edit : sample.edits)
        PaintMaterial(picture, plane, edit.rect, *MaterialOf(edit.material));
    for (int x = 0; x < kPlaneWidth; ++x)
        std::free(plane[x]);
    std::free(plane);
    return {picture, {QString::fromUtf8(sample.title), kBuiltInEyepiece, sample.entrance, {}}};
}
