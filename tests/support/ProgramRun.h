// Running the real program as a user would from a shell with no display, for the command-line tests.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ProgramRun {
    int exitCode = -1; // -1 when it crashed or did not finish
    QByteArray out;
    QString err;
};

// The environment the tests start the program in: theirs, with no display and no Qt platform chosen,
// and `extra` added.
QProcessEnvironment ProgramEnvironment(const QProcessEnvironment& extra = {});

// Whether the tests were built with the address sanitizer, whose own memory a limit must leave room for.
bool UnderAddressSanitizer();

// photonwalk with `arguments`, in `folder` (the tests' own when empty), with no display and no Qt
// platform chosen: what runs without a window must need neither. `extra` is added to the environment.
ProgramRun RunProgram(const QStringList& arguments, const QString& folder = {}, const QProcessEnvironment& extra = {});
