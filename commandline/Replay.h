// Replaying command-line actions on a window, as a person's clicks would come to it.
#pragma once

#include "commandline/CommandLine.h"

class TForm1;

// Each action goes through the window's own controls: radio buttons checked, presses sent to the
// scene layer as mouse events, the erase button clicked.
void ReplayActions(TForm1& form, const std::vector<ReplayAction>& actions);
