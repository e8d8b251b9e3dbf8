// Where the end-to-end tests find the program, the X tools and their own files, and where they
// leave their screenshots. The build passes the defaults; PHOTONWALK_BIN overrides the program.
#pragma once

#include <QDir>
#include <QString>
#include <QtGlobal>

namespace e2e {

inline QString ProgramPath()
{
    const QString fromEnvironment = qEnvironmentVariable("PHOTONWALK_BIN");
    return fromEnvironment.isEmpty() ? QStringLiteral(PHOTONWALK_E2E_PROGRAM) : fromEnvironment;
}

inline QString XvfbPath() { return QStringLiteral(PHOTONWALK_E2E_XVFB); }
inline QString OpenboxPath() { return QStringLiteral(PHOTONWALK_E2E_OPENBOX); }
inline QString XdotoolPath() { return QStringLiteral(PHOTONWALK_E2E_XDOTOOL); }
inline QString ImportPath() { return QStringLiteral(PHOTONWALK_E2E_IMPORT); }

// Files of this folder: the window manager's settings, the leak suppressions.
inline QString SourceFile(const QString& name) { return QStringLiteral(PHOTONWALK_E2E_SOURCE_DIR "/") + name; }

// Screenshots and crops the tests save for a person to look at.
inline QString OutputFile(const QString& name)
{
    const QString folder = QStringLiteral(PHOTONWALK_E2E_OUTPUT_DIR);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

#ifdef PHOTONWALK_E2E_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

} // namespace e2e
