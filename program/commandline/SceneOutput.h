// --save-scene: the scene in use written as PNG, whole or not at all, as シーンを保存 writes it.
#pragma once

#include "program/commandline/CommandLine.h"

#include <optional>

// Why the scene cannot be written where asked, said before anything is (exit code 2): standard
// output. What it shares with every output (RefusedOutputs) is checked with them.
std::optional<QString> RefusedSceneOutput(const Invocation& invocation);

// Writes `scene` to `path`; a line naming the file and the reason when that failed.
std::optional<QString> SaveSceneOutput(const QString& path, const Scene& scene);

// Only --save-scene: the designed scene, the --scene file or the built-in one written. Exit code
// 0 written, 1 when the scene file is refused or the file cannot be written.
int RunSaveScene(const Invocation& invocation);
