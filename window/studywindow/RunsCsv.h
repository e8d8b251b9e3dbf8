// Every run of the study window as one CSV: which run and scene a line is of, then the study's columns.
#pragma once

#include "window/studywindow/StudyChart.h"

#include <span>
#include <string>

// The header `run,scene,` and the study CSV's own, then each run's lines in the runs' order,
// each its run's name and scene's name first: UTF-8, quoted as RFC 4180 has it where a name holds
// a comma, a quote or a line break. The numbers are the study CSV's, byte for byte; when a run
// followed the second bounce its three columns follow, empty on the lines of a run that did not.
std::string RunsCsv(std::span<const FinishedRun> runs);
