// The command line: what the program is asked to do before, or instead of, showing its window.
#pragma once

#include "kernel/study/Starlight.h"
#include "kernel/trace/TracePress.h"
#include "program/commandline/StudyCommand.h"
#include "document/scenefile/Scene.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

// One of the actions replayed, in the order given, as a person's use of the window.
struct ReplayAction {
    enum What { ChooseKind, Start, End, Erase, Starlight } what;
    RayKind kind = RayKind::Single; // ChooseKind
    int x = 0, y = 0;               // Start, End
    StarlightInput starlight{};     // Starlight: as 解析 > 星の光… asks for it
};

struct Invocation {
    enum Mode { Window, Help, Version, Render, Study, SaveScene } mode = Window;
    QString output; // Render: the picture's file; none when only the report is asked for
    bool density = false; // Render: the picture in the light-density view
    bool arrivals = false; // Render: the picture in the view of the light reaching the eyepiece
    bool labels = false;  // Render: the parts' names in the picture; Window: shown from the start
    QString report; // Render: the JSON report's file, "-" for standard output; none for no report
    QString scene;  // the scene file opened before the actions; empty: the built-in scene
    std::optional<Scene> newScene; // --new-telescope: the designed scene, used instead of any file
    QString newSceneName;          // how the designed scene is called
    std::optional<QJsonObject> design; // --new-telescope: its figures and warnings, for the report
    QString saveScene;             // --save-scene: where the scene in use is written as PNG; empty: not
    std::vector<ReplayAction> actions;
    bool preview = false; // Window: the aim preview on from the start
    StudyRequest study; // Study: all but the scene, which is the one above
    QString language;   // "ja" or "en" for this run (--lang); empty: the one remembered, or none
    std::optional<int> textSize; // Window: the interface's text in per cent for this run (--text-size)
};

// The arguments after the program's name; a one-line error saying what is wrong when they are bad.
// No value given is empty, and an option other than the actions is given at most once.
std::variant<Invocation, QString> ParseCommandLine(const QStringList& arguments);

// What the program prints for --help.
QString CommandLineHelp();

// Runs what the command line asks for and gives the exit code; when the window is wanted, what
// the command line asks of it (the scene file to open).
std::variant<int, Invocation> RunCommandLine(int& argc, char** argv);
