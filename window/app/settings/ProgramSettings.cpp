// The program's settings store, named once so that every part reads and writes the same file.
#include "window/app/settings/ProgramSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <cstdio>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder that exists and is not the root folder: Qt would otherwise put a missing home's
// settings under /.config.
bool UsableHome(const QString& folder)
{
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return false;
    const QFileInfo info(folder);
    return info.isDir() && info.canonicalFilePath() != QDir::rootPath();
}

// Whether `path` exists as a folder that can be written to, or could be made inside one; asked of
// the system rather than tried, so that merely reading the settings makes no folder.
bool CanBeWritten(const QString& path)
{
    QFileInfo info(path);
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return false;
        info = QFileInfo(parent);
    }
    return info.isDir() && ::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK) == 0;
}

// A FIFO, a device or a folder in the file's place: reading a pipe with no writer would wait for
// ever, and Qt's writer would put a new file in its place.
bool IsRegularOrAbsent(const QString& file)
{
    struct stat status;
    return ::stat(QFile::encodeName(file).constData(), &status) != 0 || S_ISREG(status.st_mode);
}

// Once for each such file in a run, since every reader of the settings comes here.
void WarnNotRegular(const QString& file)
{
    static QMutex mutex;
    static QSet<QString> warned;
    const QMutexLocker lock(&mutex);
    if (warned.contains(file))
        return;
    warned.insert(file);
    const QString text = QCoreApplication::translate(
        "Settings", "設定ファイル「%1」は通常のファイルではないため、使いません。設定はこの実行のあいだだけ覚えます。 "
                    "The settings file \"%1\" is not a regular file, so it is not used; choices are kept for this run only.")
                             .arg(file);
    std::fprintf(stderr, "photonwalk: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

std::optional<QString> SettingsFileIn(const SettingsHome& place)
{
    // As Qt finds the folder: XDG_CONFIG_HOME when it is absolute, else .config in the home.
    QString config;
    if (!place.configHome.isEmpty() && QDir::isAbsolutePath(place.configHome)) {
        // It need not exist yet, but the folder it lies in must be a home of sorts.
        if (!UsableHome(QFileInfo(place.configHome).absolutePath()) && !UsableHome(place.configHome))
            return std::nullopt;
        config = place.configHome;
    } else {
        const QString home = !place.home.isEmpty() ? place.home : place.accountHome;
        if (!UsableHome(home))
            return std::nullopt;
        config = QDir(home).filePath(QStringLiteral(".config"));
    }
    const QString folder = QDir(config).filePath(QStringLiteral("Photonwalk"));
    // A file system that refuses even root what the permission bits allow (sysfs) is not caught
    // here; Qt's own write then fails in the same folder, and nothing is written elsewhere.
    if (!CanBeWritten(folder))
        return std::nullopt;
    return QDir(folder).filePath(QStringLiteral("Photonwalk.conf"));
}

SettingsHome ProgramSettingsHome()
{
    SettingsHome place{qEnvironmentVariable("XDG_CONFIG_HOME"), qEnvironmentVariable("HOME"), {}};
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir)
        place.accountHome = QString::fromLocal8Bit(account->pw_dir);
    return place;
}

QSettings ProgramSettings()
{
    if (const auto file = SettingsFileIn(ProgramSettingsHome())) {
        if (IsRegularOrAbsent(*file))
            return QSettings(*file, QSettings::IniFormat);
        WarnNotRegular(*file);
    }
    // A folder as the file: Qt can neither read nor write it, so choices live only in memory
    // and nothing is created anywhere.
    return QSettings(QDir::rootPath(), QSettings::IniFormat);
}
