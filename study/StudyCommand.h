// The study from the command line: photonwalk --study [--angles FROM:TO:STEP] --csv OUT|-
#pragma once

#include <QStringList>

// Whether the command line asks for the study; then no window is made.
bool WantsStudy(int argc, char** argv);

// Runs the sweep on the built-in scene and writes its CSV to OUT, or to standard output for "-".
// Needs no display and no application object. Exit code 0 on success; 2, with one line on
// standard error, for a command line it refuses (a folder or the scene file itself as --csv among
// them, before anything is read or written); 1 when the CSV cannot be written, which then
// leaves no file behind (nor an earlier file changed).
int RunStudyCommand(const QStringList& arguments);
int RunStudyCommand(int argc, char** argv);
