// The study from the command line: photonwalk --study [--scene FILE] [--angles FROM:TO:STEP] [--threads N] [--bounces 1|2] --csv OUT|- [--sources OUT|-]
#pragma once

#include "document/scenefile/Scene.h"

#include <QString>
#include <optional>
#include <vector>

// What --study asks for, read with the rest of the command line (commandline/).
struct StudyRequest {
    QString scene;              // empty: the built-in telescope
    std::optional<Scene> newScene; // a designed scene, studied instead of any file
    QString saveScene;          // where the studied scene is written as PNG first; empty: not
    std::vector<double> angles; // empty: the default sweep
    int threads = 0;            // 0: one per core
    int bounces = 1;            // 2: scattered light scatters again (StudyOptions::bounces)
    QString csv;                // the CSV's file, "-" for standard output
    QString sources;            // where the stray light came from, as CSV, "-" for standard output; empty: not asked for
};

// Runs the sweep and writes its CSV, then the sources' CSV when asked for (each whole or not at all;
// when the first cannot be written the second is not tried). Needs no display and no application object. Exit code 0 on
// success; 2, with one line on standard error, for an output that is a folder, read-only, the scene
// file itself or the file of another output (RefusedOutputs; before anything is read or written); 1 when the scene is refused or the CSV cannot be written, which then leaves no file
// behind (nor an earlier file changed); 128 + the signal when SIGINT or SIGTERM stopped it, also
// without writing; the signal handler is gone once the sweep ends, so a signal while the CSV is
// written (to a FIFO nobody reads, say) ends the program by that signal. Ignored metadata of the scene, a thread count cut down and the interruption
// are said on standard error, one line each; on a terminal a longer study shows its progress.
int RunStudyCommand(const StudyRequest& request);
