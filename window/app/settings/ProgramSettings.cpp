// The program's settings store, named once so that every part reads and writes the same file.
#include "app/settings/ProgramSettings.h"

#include <QDir>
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
    // Making the folder is the one exact test of whether anything can be written there: a
    // read-only or virtual file system refuses even root, whatever the permission bits say.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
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
