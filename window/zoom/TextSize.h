// The interface's text for a room: fonts at 100, 150 or 200 %, the picture keeping its pixels.
#pragma once

#include <QFont>
#include <algorithm>
#include <array>

// The sizes offered, in per cent of the program's own.
inline constexpr std::array<int, 3> kTextSizes{100, 150, 200};

// Inline, so that the command line's check of --text-size needs nothing else of the window.
inline bool KnownTextSize(int percent) { return std::ranges::find(kTextSizes, percent) != kTextSizes.end(); }

// `font` at `percent` of its size, in the unit it is given in.
QFont ScaledFont(QFont font, int percent);

// The application's font, which dialogs, menus, tips and boxes use, at `percent` of the one it had
// before the first change.
void SetApplicationTextSize(int percent);
