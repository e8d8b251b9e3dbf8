// Qt decodes some truncated files without an error, filling in what is missing; these checks
// catch the formats where it does.
#pragma once

#include <QByteArray>

// False when the bytes, of the format Qt named ("bmp", "jpeg", ...), visibly end too early.
// Formats without such a check count as complete; their readers report truncation themselves.
bool LooksComplete(const QByteArray& format, const QByteArray& bytes);
