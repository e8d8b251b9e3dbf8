// The formats a picture is saved in: one row each, found by the file name's extension.
#pragma once

#include <QString>
#include <span>

struct PictureContent;
class QIODevice;

struct PictureFormat {
    const char* extension; // lower case, without the dot
    const char* filter;    // the save dialog's filter
    // Writes the whole picture to `device`; false with `error` set when it cannot.
    bool (*write)(const PictureContent& content, QIODevice& device, QString& error);
};

std::span<const PictureFormat> PictureFormats();
// The format of a file name's extension (any case), or null.
const PictureFormat* FormatOfFile(const QString& path);
