// The built-in scene: a section through a Newtonian telescope, 1000 x 700 pixels in four colours
// whose blue bytes are the material codes (white free, black wall, grey concave, silver diagonal).
#pragma once

class TBitmap;

// Makes `picture` a 24-bit 1000 x 700 bitmap holding the telescope.
void DrawTelescopeScene(TBitmap& picture);
