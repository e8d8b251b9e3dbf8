// Names of the window benchmarks that the ratio report refers to.
#pragma once

inline constexpr const char* kWindowScatterClick = "window/scatter_click";
