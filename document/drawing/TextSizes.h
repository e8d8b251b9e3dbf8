// The sizes the interface's text comes in, for the window's menu and the command line's check of --text-size.
#pragma once

#include <algorithm>
#include <array>

// The sizes offered, in per cent of the program's own.
inline constexpr std::array<int, 3> kTextSizes{100, 150, 200};

inline bool KnownTextSize(int percent) { return std::ranges::find(kTextSizes, percent) != kTextSizes.end(); }
