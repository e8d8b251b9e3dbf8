// What a study run is called in the legend and the CSV: the scene's name and its walls' reflectance.
#pragma once

#include "kernel/scene/ScenePlane.h"
#include "kernel/scene/SceneReflectance.h"

#include <QString>
#include <QStringList>

// How a run calls its scene: the file's, the sample's or the designed telescope's name, or the
// built-in telescope's when the scene has none.
QString RunSceneName(const QString& sceneName);

// Whether some wall pixel of `plane` reflects by its own red byte rather than the scene's value.
bool WallsCarryTheirOwn(ScenePlane plane, const SceneReflectance& reflectance);

// 「scene.png (ρ 5 %)」, with 「、壁ごとの値あり」 when walls carry their own and 「、二回散乱」 for a
// run of two bounces; a name one of `earlier` already has gets the first free number after it
// (「scene.png (ρ 5 %) #2」), so every run is told apart.
QString RunName(const QString& scene, const SceneReflectance& reflectance, bool perWall, const QStringList& earlier,
                int bounces = 1);
