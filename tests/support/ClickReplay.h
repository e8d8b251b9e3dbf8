// Replaying command-line actions on a window as a person's clicks would come to it, to hold what the
// command line makes of them against what the window shows.
#pragma once

#include "program/commandline/CommandLine.h"

class Document;
class Session;
class TForm1;

// The kind and the role are the document's, which the window's buttons show; presses are sent to
// the scene layer as mouse events, and the erase button is clicked; a starlight is the session's
// step, as 解析 > 星の光… makes it.
void ReplayActions(TForm1& form, Document& document, Session& session, const std::vector<ReplayAction>& actions);
