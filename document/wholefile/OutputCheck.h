// The outputs the command line refuses before it writes anything: a folder, the file the scene is
// read from, or one file named for two outputs.
#pragma once

#include <QString>
#include <optional>

// Why `output` cannot be written (one sentence in Japanese), or nothing: a folder, or the same file
// as `scene` (the same device and inode, so links, hard links and "./" count). "-", an empty name
// and a file that does not exist yet pass.
std::optional<QString> RefusedOutput(const QString& output, const QString& scene);

// Why `first` and `second` cannot both be written (one sentence in Japanese), or nothing: they name
// the same file (by device and inode, or by path when it does not exist yet), so the second would
// replace the first. "-", empty names and what is streamed into (a pipe, a device) pass.
std::optional<QString> RefusedPair(const QString& first, const QString& second);
