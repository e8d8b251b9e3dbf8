// Turns a picture into material codes: the blue byte of each pixel, nothing else.
#pragma once

#include "kernel/scene/ScenePlane.h"

class TBitmap;

// Sets the bitmap to 24 bits and 1000 x 700 pixels, then copies every blue byte into the plane,
// asking for each row's address once.
void DecodeScene(TBitmap& picture, ScenePlane plane);
