// What each installed sample is called in ファイル > サンプル, and what its tip says it shows.
#include "window/workbench/SampleNames.h"

#include <QtGlobal>

namespace {

// clang-format off
const SampleName kSampleNames[] = {
    {"telescope.png", QT_TRANSLATE_NOOP("Samples", "内蔵のニュートン式望遠鏡"),
     QT_TRANSLATE_NOOP("Samples", "Photonwalk が起動したときの望遠鏡です。")},
    {"baffles.png", QT_TRANSLATE_NOOP("Samples", "バッフル 3 枚の筒"),
     QT_TRANSLATE_NOOP("Samples", "筒の中の 3 枚のバッフルが、壁から接眼部へ向かう迷光をさえぎります。")},
    {"dew-shield.png", QT_TRANSLATE_NOOP("Samples", "フード付きの筒"),
     QT_TRANSLATE_NOOP("Samples", "筒の先に延ばしたフードが、斜めから入る光を減らします。")},
    {"mirror-walls.png", QT_TRANSLATE_NOOP("Samples", "黒くない筒（鏡の壁）"),
     QT_TRANSLATE_NOOP("Samples", "筒の内側が光を吸わずに映すと、迷光がどれだけ増えるかを示します。")},
    {"newtonian-200-f4.5.png", QT_TRANSLATE_NOOP("Samples", "口径 200 mm F4.5 放物面鏡"),
     QT_TRANSLATE_NOOP("Samples", "ファイル > 新しい望遠鏡 で設計した、よくある大きさの望遠鏡です。")},
    {"newtonian-150-f8-sphere.png", QT_TRANSLATE_NOOP("Samples", "口径 150 mm F8 球面鏡"),
     QT_TRANSLATE_NOOP("Samples", "F8 ほど暗い球面鏡は、放物面鏡とほとんど同じに光を集めます。")},
    {"fast-150-f3-sphere.png", QT_TRANSLATE_NOOP("Samples", "口径 150 mm F3 球面鏡"),
     QT_TRANSLATE_NOOP("Samples", "明るい球面鏡は光を一点に集めません（球面収差）。")},
    {"fast-150-f3-paraboloid.png", QT_TRANSLATE_NOOP("Samples", "口径 150 mm F3 放物面鏡"),
     QT_TRANSLATE_NOOP("Samples", "同じ明るさの放物面鏡は、光を一点に集めます。")},
};
// clang-format on

} // namespace

std::span<const SampleName> SampleNames() { return kSampleNames; }
