// Which formats a scene may be read from, told from the file's first bytes, and checks, made before
// decoding, that a file holds as many bytes as its own structure promises. The format is never left
// to Qt to guess: its SVG reader, picked by content, follows references to other files (a FIFO that
// blocks, a file naming itself that recurses until the stack runs out) and inflates .svgz without a
// limit, so an SVG, or anything not in the table, is refused before any reader sees it.
// Qt decodes some truncated files (BMP, JPEG, GIF) without an error, filling in what is missing; and
// a PNG chunk that claims more bytes than the file holds makes libpng allocate them all first
// (a 3 KB file claiming a 1.7 GB text chunk took 13 s and 1.7 GB of memory).
#pragma once

#include <QByteArray>

// The name of Qt's reader for a scene in these bytes ("png", "bmp", "jpeg", "gif", "ppm", "xpm"),
// or null where they are in no format a scene is read from.
const char* SceneReaderFor(const QByteArray& bytes);

// False when the bytes, of the format Qt named ("png", "bmp", "jpeg", ...), visibly end too
// early. The PNM and XPM readers refuse a cut file themselves, so they have no check here.
bool LooksComplete(const QByteArray& format, const QByteArray& bytes);
