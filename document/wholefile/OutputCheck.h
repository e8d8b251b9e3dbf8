// The outputs the command line refuses before it writes anything: a folder, a file the user may not
// write, the file the scene is read from, or one file named by two outputs.
#pragma once

#include <QString>
#include <optional>
#include <vector>

// One output of a command: the option that names it (for the message) and the file as given.
struct NamedOutput {
    QString option; // "--render", "--csv", …
    QString file;   // empty: not asked for; "-": standard output
};

// Why these outputs cannot all be written (one line in Japanese, naming the options given), or
// nothing. Files are compared by what they resolve to: by device and inode when they exist (links,
// hard links and "./" count), else by the name their links lead to (a dangling link and the file it
// will make are one). "-", empty names, and what is streamed into (a pipe, a device) pass, except
// that a folder is refused and no output may be the scene.
std::optional<QString> RefusedOutputs(const std::vector<NamedOutput>& outputs, const QString& scene);

// Whether `first` and `second` are one file, compared as RefusedOutputs compares them.
bool SameFile(const QString& first, const QString& second);
