// Checks, made before decoding, that a file holds as many bytes as its own structure promises.
// Qt decodes some truncated files (BMP, JPEG) without an error, filling in what is missing; and
// a PNG chunk that claims more bytes than the file holds makes libpng allocate them all first
// (a 3 KB file claiming a 1.7 GB text chunk took 13 s and 1.7 GB of memory).
#pragma once

#include <QByteArray>

// False when the bytes, of the format Qt named ("png", "bmp", "jpeg", ...), visibly end too
// early. Formats without such a check count as complete; their readers report truncation.
bool LooksComplete(const QByteArray& format, const QByteArray& bytes);
