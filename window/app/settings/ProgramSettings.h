// The one place the program's remembered choices are kept: every reader and writer opens them here.
#pragma once

#include <QSettings>

QSettings ProgramSettings();
