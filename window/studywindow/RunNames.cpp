// Naming study runs after their scene, so that two designs compared in one chart can be told apart.
#include "window/studywindow/RunNames.h"

#include <QCoreApplication>
#include <QLocale>

// Composes a run's name from its scene's name, its reflectance in percent and marks for walls with
// their own values and for a second bounce. RunName then numbers the result until no earlier run
// has it.
QString RunSceneName(const QString& sceneName)
{
    return sceneName.isEmpty() ? QCoreApplication::translate("StudyWindow", "内蔵の望遠鏡") : sceneName;
}

bool WallsCarryTheirOwn(ScenePlane plane, const SceneReflectance& reflectance)
{
    if (!plane || reflectance.red.empty())
        return false;
    // The red bytes lie column after column: pixel (x, y) is at x * kPlaneHeight + y. A zero byte
    // does not count as a value of the wall's own.
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y)
            if (plane[x][y] == mcAbsorber && reflectance.red[static_cast<std::size_t>(x) * kPlaneHeight + static_cast<std::size_t>(y)] != 0)
                return true;
    return false;
}

QString RunName(const QString& scene, const SceneReflectance& reflectance, bool perWall, const QStringList& earlier, int bounces)
{
    // Three significant digits say 5 %, 1.2 % and a red byte's 0.392 % alike.
    const QString percent = QLocale::c().toString(reflectance.scene * 100, 'g', 3);
    QString base = perWall ? QCoreApplication::translate("StudyWindow", "%1 (ρ %2 %、壁ごとの値あり)").arg(scene, percent)
                           : QCoreApplication::translate("StudyWindow", "%1 (ρ %2 %)").arg(scene, percent);
    if (bounces >= 2)
        base = QCoreApplication::translate("StudyWindow", "%1、二回散乱").arg(base);
    QString name = base;
    // With "a" and "a #2" taken, the third run becomes "a #3".
    for (int number = 2; earlier.contains(name); ++number)
        name = QStringLiteral("%1 #%2").arg(base).arg(number);
    return name;
}
