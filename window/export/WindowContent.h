// The window's picture as content to save, copy or print.
#pragma once

#include "document/drawing/PictureContent.h"

class Session;
class TForm1;

// The window's picture now. Its rays are the session's, to be asked for while its steps are in effect.
PictureContent ContentOf(TForm1& form, const Session& session);
