// Replaying command-line actions as the document's commands, without a window: each press as the
// window's handler takes it, each erase, each starlight.
#pragma once

#include "program/commandline/CommandLine.h"

#include <functional>

class Document;

// `say` is told what the window would show in a box (a start refused).
void ReplayCommands(Document& document, const std::vector<ReplayAction>& actions, const std::function<void(const QString&)>& say);
