// The interface's text for a room: fonts at 100, 150 or 200 %, the picture keeping its pixels.
#pragma once

#include "document/drawing/TextSizes.h"

#include <QFont>

// `font` at `percent` of its size, in the unit it is given in.
QFont ScaledFont(QFont font, int percent);

// The application's font, which dialogs, menus, tips and boxes use, at `percent` of the one it had
// before the first change.
void SetApplicationTextSize(int percent);
