// The eyepiece and the name of the scene in use, as the counts and the report take them.
#include "counts/CountedEyepiece.h"

#include "sceneswitch/CurrentScene.h"

std::optional<PixelRect> CountedEyepiece() { return CurrentSceneMetadata().eyepiece; }

QString CountedSceneName()
{
    const QString name = CurrentSceneName();
    return name.isEmpty() ? QStringLiteral("built-in") : name;
}
