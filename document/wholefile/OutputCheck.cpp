// Comparing an output with the scene by device and inode, before anything is written.
#include "document/wholefile/OutputCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "document/wholefile/WholeFile.h"

#include <sys/stat.h>

namespace {

std::optional<struct stat> StatOf(const QString& path)
{
    struct stat status;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

} // namespace

std::optional<QString> RefusedOutput(const QString& output, const QString& scene)
{
    if (output == QLatin1String("-"))
        return std::nullopt;
    const auto written = StatOf(output);
    if (!written)
        return std::nullopt;
    if (S_ISDIR(written->st_mode))
        return QCoreApplication::translate("Saving", "「%1」はフォルダーです。書き込むファイルの名前を指定してください。").arg(output);
    const auto read = StatOf(scene);
    if (read && read->st_dev == written->st_dev && read->st_ino == written->st_ino)
        return QCoreApplication::translate("Saving", "「%1」は --scene で読むシーン「%2」と同じファイルです。別のファイル名を指定してください。")
            .arg(output, scene);
    return std::nullopt;
}

std::optional<QString> RefusedPair(const QString& first, const QString& second)
{
    for (const QString& output : {first, second})
        if (output.isEmpty() || output == QLatin1String("-") || WritesStraight(output))
            return std::nullopt;
    const auto a = StatOf(first), b = StatOf(second);
    const bool same = a && b ? a->st_dev == b->st_dev && a->st_ino == b->st_ino
                             : !a && !b && QDir::cleanPath(QFileInfo(first).absoluteFilePath()) ==
                                               QDir::cleanPath(QFileInfo(second).absoluteFilePath());
    if (!same)
        return std::nullopt;
    return QCoreApplication::translate("Saving", "「%1」と「%2」は同じファイルです。絵と報告には別のファイル名を指定してください。")
        .arg(first, second);
}
