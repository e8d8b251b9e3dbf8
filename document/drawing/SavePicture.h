// Saving the picture to a file whole or not at all: encoded in memory, then written out in one checked go.
#pragma once

#include "document/wholefile/WholeFile.h"

#include <QString>
#include <optional>

struct PictureContent;

// Saves in the format of the file name's extension. On failure the target is left as it was and the
// result says, in Japanese, what went wrong and what is needed (two lines). `reader` as for
// WriteWholeFile: the window does not wait for a FIFO's reader.
std::optional<QString> SavePicture(const PictureContent& content, const QString& path, Reader reader = Reader::Wait);

// Why `path` has no picture format to be saved in (its extension), two lines in Japanese, or nothing.
std::optional<QString> RefusedPictureName(const QString& path);
