// The material colours as a GIMP palette, so that scenes can be drawn in a paint program.
#pragma once

#include <QByteArray>

// The text of a .gpl file: one entry per material, named in Japanese and English.
QByteArray GimpPalette();
