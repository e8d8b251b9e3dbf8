// The built-in scene: a section through a Newtonian telescope, 1000 x 700 pixels in four colours
// whose blue bytes are the material codes (white free, black wall, grey concave, silver diagonal).
#pragma once

#include "document/scenefile/Scene.h"

#include <QImage>

// The telescope as a Format_BGR888 picture; throws std::bad_alloc when there is no memory for one.
QImage BuiltInScenePicture();
// The same with its metadata.
Scene BuiltInScene();
