// Child processes in process groups of their own, killed with their owner.
#include "ChildProcess.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments, Options options)
{
    process_.setProcessEnvironment(options.environment);
    if (!options.keepStdout)
        process_.setStandardOutputFile(QProcess::nullDevice());
    const std::optional<rlim_t> addressSpace = options.addressSpace;
    process_.setChildProcessModifier([addressSpace] {
        // A group of its own, so that stopping it reaches whatever it started; and it dies with the
        // test, even when the test itself is killed by a timeout.
        setsid();
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (addressSpace) {
            const rlimit limit{*addressSpace, *addressSpace};
            setrlimit(RLIMIT_AS, &limit);
        }
    });
    startedAt_ = std::chrono::steady_clock::now();
    process_.start(program, arguments);
    started_ = process_.waitForStarted(10000);
    if (started_)
        pid_ = process_.processId();
}

ChildProcess::~ChildProcess()
{
    Stop(std::chrono::milliseconds(500));
}

void ChildProcess::Collect()
{
    // Without an event loop, output is read from the pipes only while waiting for it.
    if (process_.state() == QProcess::Running)
        process_.waitForReadyRead(0);
    stdout_ += process_.readAllStandardOutput();
    stderr_ += process_.readAllStandardError();
}

bool ChildProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    if (!started_)
        return true;
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (process_.state() != QProcess::NotRunning) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        process_.waitForFinished(static_cast<int>(std::min<long long>(left.count(), 100)));
        Collect();
    }
    Collect();
    return process_.state() == QProcess::NotRunning;
}

QByteArray ChildProcess::Stdout()
{
    Collect();
    return stdout_;
}

QByteArray ChildProcess::Stderr()
{
    Collect();
    return stderr_;
}

void ChildProcess::Stop(std::chrono::milliseconds grace)
{
    if (!started_)
        return;
    const pid_t group = static_cast<pid_t>(pid_);
    if (process_.state() != QProcess::NotRunning && group > 0) {
        ::kill(-group, SIGTERM);
        WaitForExit(grace);
    }
    // Whatever is left of the group goes too, leader or not.
    if (group > 0)
        ::kill(-group, SIGKILL);
    if (process_.state() != QProcess::NotRunning)
        process_.waitForFinished(5000);
    Collect();
    started_ = false;
}

CommandResult RunCommand(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                         std::chrono::milliseconds timeout)
{
    ChildProcess::Options options;
    options.environment = environment;
    ChildProcess command(program, arguments, options);
    CommandResult result;
    if (!command.Started()) {
        result.err = command.StartError().toUtf8();
        return result;
    }
    if (command.WaitForExit(timeout) && command.ExitedNormally())
        result.exitCode = command.ExitCode();
    result.out = command.Stdout();
    result.err = command.Stderr();
    return result;
}
