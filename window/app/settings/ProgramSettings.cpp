// The program's settings store, named once so that every part reads and writes the same file.
#include "app/settings/ProgramSettings.h"

#include <QString>

QSettings ProgramSettings() { return QSettings(QStringLiteral("Photonwalk"), QStringLiteral("Photonwalk")); }
