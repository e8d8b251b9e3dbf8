// The program's settings store, named once so that every part reads and writes the same file.
#include "window/app/settings/ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <pwd.h>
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
    if (const auto file = SettingsFileIn(ProgramSettingsHome()))
        return QSettings(*file, QSettings::IniFormat);
    // A folder as the file: Qt can neither read nor write it, so choices live only in memory
    // and nothing is created anywhere.
    return QSettings(QDir::rootPath(), QSettings::IniFormat);
}
