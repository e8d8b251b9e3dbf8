// Running the real program with standard error on a pseudo-terminal, as from a terminal window,
// and signalling it once it has shown a given text there.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TerminalRun {
    int exitCode = -1;      // -1 when it did not exit by itself
    bool sawAwaited = false; // the awaited text came before the program ended
    QByteArray terminal;     // all it wrote to the terminal
};

// photonwalk with `arguments` in `folder`, without a display, standard output and input on
// /dev/null. Once its terminal output contains `awaited`, `signal` is sent to it (none when 0 or
// when `awaited` is empty). A run that does not end within two minutes is killed and fails.
TerminalRun RunProgramOnTerminal(const QStringList& arguments, const QString& folder, const QByteArray& awaited, int signal);
