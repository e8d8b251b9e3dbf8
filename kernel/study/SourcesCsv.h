// Where the stray light came from, as CSV text: one line per wall pixel that sent any.
#pragma once

#include "kernel/study/WallSources.h"

#include <string>

// The header and one line per pixel of `sources` (by y, then x), each ending in a line feed: the
// pixel and its share of the light that entered, the shortest decimal that reads back exactly.
// With `accepted` (a scene that names the eyepiece's cone) a last column, accepted_share, gives the
// part of that share that arrived within the cone; without, the file is as it always was.
std::string SourcesCsv(const WallSources& sources, bool accepted = false);

constexpr const char* kSourcesCsvHeader = "x,y,share";
constexpr const char* kSourcesCsvAcceptedHeader = ",accepted_share";
