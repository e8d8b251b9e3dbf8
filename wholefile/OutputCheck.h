// The outputs the command line refuses before it writes anything: a folder, or the file the scene is read from.
#pragma once

#include <QString>
#include <optional>

// Why `output` cannot be written (one sentence in Japanese), or nothing: a folder, or the same file
// as `scene` (the same device and inode, so links, hard links and "./" count). "-", an empty name
// and a file that does not exist yet pass.
std::optional<QString> RefusedOutput(const QString& output, const QString& scene);
