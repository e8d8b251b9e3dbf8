// --render: the actions done on the document, drawn on a picture of the layer and saved, no window made;
// a report without a picture is made without painting anything (ReportMode).
#pragma once

#include "program/commandline/CommandLine.h"

#include <QCoreApplication>
#include <memory>

// Exit code: 0 saved, 1 when the picture could not be made or saved (the reason on standard error),
// 2 when an output is a folder or the scene file itself (refused before anything is written).
// `speaker`, the command line's application if it has one, is given up for the painting one.
int RunRenderMode(const Invocation& invocation, int& argc, char** argv, std::unique_ptr<QCoreApplication> speaker);
