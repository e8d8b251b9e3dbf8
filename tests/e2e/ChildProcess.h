// A process the end-to-end tests start (X server, window manager, the program, the X tools),
// owned so that it is gone when its owner is, whatever the test's outcome.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <sys/resource.h>

class ChildProcess {
public:
    struct Options {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Address-space limit (RLIMIT_AS) set in the child before it runs the program.
        std::optional<rlim_t> addressSpace;
        bool keepStdout = true;
    };

    ChildProcess(const QString& program, const QStringList& arguments, Options options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return started_; }
    QString StartError() const { return process_.errorString(); }
    qint64 Pid() const { return pid_; }
    bool Running() const { return process_.state() != QProcess::NotRunning; }
    // The moment just before the process was started.
    std::chrono::steady_clock::time_point StartedAt() const { return startedAt_; }

    // Waits for the process to end; false when it is still running after `timeout`.
    bool WaitForExit(std::chrono::milliseconds timeout);
    // Normal exit with this code; meaningful after WaitForExit returned true.
    bool ExitedNormally() const { return process_.exitStatus() == QProcess::NormalExit; }
    int ExitCode() const { return process_.exitCode(); }

    // Everything the process wrote so far.
    QByteArray Stdout();
    QByteArray Stderr();

    // SIGTERM to its process group, then SIGKILL if it is not gone within `grace`.
    void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

    QProcess& Process() { return process_; }

private:
    void Collect();

    QProcess process_;
    bool started_ = false;
    qint64 pid_ = 0;
    std::chrono::steady_clock::time_point startedAt_;
    QByteArray stdout_;
    QByteArray stderr_;
};

// Runs a short command to its end; its exit code, or -1 if it failed to start or to end in time.
struct CommandResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    bool Ok() const { return exitCode == 0; }
};
CommandResult RunCommand(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                         std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
