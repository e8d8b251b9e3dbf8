// Saving a picture: encoded in memory in the format of its name, then written whole.
#include "document/drawing/SavePicture.h"

#include "document/drawing/PictureFormats.h"
#include "document/wholefile/WholeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>

namespace {

// The format `path` is written in; a pipe or device has no extension to go by (/dev/stdout): it
// gets the first format, PNG.
const PictureFormat* FormatFor(const QString& path)
{
    const PictureFormat* format = FormatOfFile(path);
    if (!format && WritesStraight(path))
        format = &PictureFormats().front();
    return format;
}

} // namespace

std::optional<QString> RefusedPictureName(const QString& path)
{
    if (FormatFor(path))
        return std::nullopt;
    return QCoreApplication::translate("Saving", "「%1」は保存できる形式ではありません。\n"
                                                 "拡張子を .png、.bmp、.svg、.pdf のどれかにしてください。")
        .arg(QDir::toNativeSeparators(path));
}

std::optional<QString> SavePicture(const PictureContent& content, const QString& path, Reader reader)
{
    const QString shown = QDir::toNativeSeparators(path);
    const PictureFormat* format = FormatFor(path);
    if (!format)
        return RefusedPictureName(path);
    // The whole picture in memory first, so that only the file write itself can fail on the disk.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!format->write(content, buffer, error))
        return QCoreApplication::translate("Saving", "「%1」に画像を書けませんでした: %2\nもう一度保存してください。").arg(shown, error);
    if (const auto failure = WriteWholeFile(path, buffer.data(), reader)) {
        if (!failure->created)
            return QCoreApplication::translate("Saving", "「%1」に保存できません: %2\n書き込める場所を選んでください。").arg(shown, failure->reason);
        return QCoreApplication::translate("Saving", "「%1」に画像を書けませんでした: %2\nディスクの空きと書き込みの権限を確かめてください。")
            .arg(shown, failure->reason);
    }
    return std::nullopt;
}
