// Where the stray light came from, as CSV text: one line per wall pixel that sent any.
#pragma once

#include "kernel/study/WallSources.h"

#include <string>

// The header and one line per pixel of `sources` (by y, then x), each ending in a line feed: the
// pixel and its share of the light that entered, the shortest decimal that reads back exactly.
std::string SourcesCsv(const WallSources& sources);

constexpr const char* kSourcesCsvHeader = "x,y,share";
