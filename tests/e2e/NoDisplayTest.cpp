// The real program started where there is nothing to show its window on: one line that says what
// is missing, and a plain non-zero exit instead of Qt's abort.
#include "ChildProcess.h"
#include "E2eConfig.h"

#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace e2e {
namespace {

TEST(NoDisplay, SaysInOneLineThatADesktopSessionIsNeededAndExitsWithOne)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    const CommandResult run = RunCommand(ProgramPath(), {}, environment, std::chrono::seconds(kSanitized ? 30 : 10));
    EXPECT_EQ(run.exitCode, 1) << "-1 is a crash, an abort or a hang; standard error:\n" << run.err.constData();
    const QString said = QString::fromUtf8(run.err);
    EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QLatin1Char('\n')));
    for (const char* word : {"Wayland", "ディスプレイ", "デスクトップ", "desktop session"})
        EXPECT_TRUE(said.contains(QString::fromUtf8(word))) << word << " missing from: " << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("einstall"))) << said.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
}

} // namespace
} // namespace e2e
