// Comparing the outputs with the scene and with one another by what they resolve to, before anything is written.
#include "document/wholefile/OutputCheck.h"

#include <QCoreApplication>

#include "document/wholefile/NativeName.h"
#include "document/wholefile/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<struct stat> StatOf(const QString& path)
{
    struct stat status;
    if (path.isEmpty() || ::stat(NativeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// What a name stands for: the file there (device and inode), or the one its links would make.
// Empty when neither can be told.
QString Identity(const QString& path)
{
    if (const auto status = StatOf(path))
        return QStringLiteral("inode %1:%2").arg(status->st_dev).arg(status->st_ino);
    const QString resolved = ResolvedName(path);
    return resolved.isEmpty() ? QString() : QStringLiteral("name ") + resolved;
}

bool Named(const NamedOutput& output) { return !output.file.isEmpty() && output.file != QLatin1String("-"); }

// What is wrong with `output` alone, or with it as the scene.
std::optional<QString> RefusedAlone(const NamedOutput& output, const QString& scene)
{
    const auto written = StatOf(output.file);
    if (written && S_ISDIR(written->st_mode))
        return QCoreApplication::translate("Saving", "「%1」はフォルダーです。書き込むファイルの名前を指定してください。").arg(output.file);
    // As the write itself asks (WriteWholeFile): the effective user's permission, which root has.
    if (written && S_ISREG(written->st_mode) && ::faccessat(AT_FDCWD, NativeName(output.file).constData(), W_OK, AT_EACCESS) != 0)
        return QCoreApplication::translate("Saving", "「%1」には書き込みが許されていません（読み取り専用）。書き込めるファイルの名前を指定してください。")
            .arg(output.file);
    if (!scene.isEmpty()) {
        const QString read = Identity(scene);
        if (!read.isEmpty() && read == Identity(output.file))
            return QCoreApplication::translate("Saving", "「%1」は --scene で読むシーン「%2」と同じファイルです。別のファイル名を指定してください。")
                .arg(output.file, scene);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> RefusedOutputs(const std::vector<NamedOutput>& outputs, const QString& scene)
{
    for (const NamedOutput& output : outputs)
        if (Named(output))
            if (const auto refusal = RefusedAlone(output, scene))
                return QStringLiteral("%1 %2: %3").arg(output.option, output.file, *refusal);
    std::vector<std::pair<const NamedOutput*, QString>> files;
    for (const NamedOutput& output : outputs)
        if (Named(output) && !WritesStraight(output.file))
            files.emplace_back(&output, Identity(output.file));
    for (std::size_t second = 0; second < files.size(); ++second)
        for (std::size_t first = 0; first < second; ++first)
            if (!files[first].second.isEmpty() && files[first].second == files[second].second)
                return QCoreApplication::translate("Saving", "%1 の「%2」と %3 の「%4」は同じファイルです。それぞれに別のファイル名を指定してください。")
                    .arg(files[first].first->option, files[first].first->file, files[second].first->option, files[second].first->file);
    return std::nullopt;
}

bool SameFile(const QString& first, const QString& second)
{
    const QString identity = Identity(first);
    return !identity.isEmpty() && identity == Identity(second);
}
