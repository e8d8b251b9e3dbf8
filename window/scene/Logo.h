// The logo beside the controls: "Photonwalk" over a bouncing light ray, 100 x 35 pixels.
#pragma once

class TBitmap;

// Makes `picture` a 24-bit 100 x 35 bitmap holding the logo.
void DrawLogo(TBitmap& picture);
