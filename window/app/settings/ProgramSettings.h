// The one place the program's remembered choices are kept: every reader and writer opens them here.
#pragma once

#include <QSettings>
#include <QString>
#include <optional>

// Where a settings file may go: the environment's XDG_CONFIG_HOME and HOME, and the home folder
// of the account (the password database's), each empty when there is none.
struct SettingsHome {
    QString configHome;
    QString home;
    QString accountHome;
};

// The settings file under that place; none when no home folder can hold it (no home at all, the
// root folder, or one that cannot be written to): the choices are then kept for this run only,
// and nothing is written anywhere.
std::optional<QString> SettingsFileIn(const SettingsHome& place);

// This process's place.
SettingsHome ProgramSettingsHome();

// The store in that file; in memory only, with a warning on standard error, when something other than
// a regular file (a FIFO, a device) stands where the file goes.
QSettings ProgramSettings();
