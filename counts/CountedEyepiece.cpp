// The built-in scene's eyepiece, until opened scenes carry their own.
#include "counts/CountedEyepiece.h"

std::optional<PixelRect> CountedEyepiece() { return kBuiltInEyepiece; }

QString CountedSceneName() { return QStringLiteral("built-in"); }
