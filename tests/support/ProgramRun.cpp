// Starting the program without a display and collecting what it said.
#include "tests/support/ProgramRun.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

QProcessEnvironment ProgramEnvironment(const QProcessEnvironment& extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& name : extra.keys())
        environment.insert(name, extra.value(name));
    return environment;
}

bool UnderAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

ProgramRun RunProgram(const QStringList& arguments, const QString& folder, const QProcessEnvironment& extra)
{
    QProcess process;
    process.setProcessEnvironment(ProgramEnvironment(extra));
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(QStringLiteral(PHOTONWALK_PROGRAM), arguments);
    ProgramRun run;
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << "photonwalk did not finish";
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
