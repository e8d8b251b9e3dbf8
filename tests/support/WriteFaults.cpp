// Setting the preloaded write-failure library, in this process through dlsym or in a child through its environment.
#include "tests/support/WriteFaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using Configure = void (*)(const char* folder, const char* call, long from, int error);
using Count = long (*)();
using Refuse = void (*)(bool refuse);

template <typename Function>
Function Found(const char* symbol)
{
    // Null when no loaded object exports the symbol, which is how the constructor below and
    // RanPreloaded tell whether the library is preloaded.
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, symbol));
}

// Links and dot segments are resolved. Qt gives an empty string for a folder that does not exist,
// so create the folder first.
QString RealPath(const QString& folder) { return QDir(folder).canonicalPath(); }

// The library first; the address sanitizer, in its build, would otherwise insist on coming first
// (the library forwards to it, so the order is safe).
void Preload(QProcessEnvironment& environment)
{
    const QString before = environment.value(QStringLiteral("LD_PRELOAD"));
    environment.insert(QStringLiteral("LD_PRELOAD"),
                       QStringLiteral(PHOTONWALK_WRITE_FAILURE) + (before.isEmpty() ? QString() : QLatin1Char(':') + before));
    // Options already set are kept, with the new one joined after them by a colon.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("verify_asan_link_order=0"));
}

} // namespace

std::string Describe(const WriteFault& fault)
{
    // Reads like "write from 0 fails with ENOSPC". strerrorname_np gives null for a number it does
    // not know, so the error must be a real errno value.
    return std::string(fault.call) + " from " + std::to_string(fault.from) + " fails with " + strerrorname_np(fault.error);
}

QProcessEnvironment FailingWritesEnvironment(const QString& folder, const WriteFault& fault)
{
    QProcessEnvironment environment;
    Preload(environment);
    environment.insert(QStringLiteral("PHOTONWALK_FAIL_UNDER"), RealPath(folder));
    environment.insert(QStringLiteral("PHOTONWALK_FAIL_CALL"), QString::fromLatin1(fault.call));
    environment.insert(QStringLiteral("PHOTONWALK_FAIL_FROM"), QString::number(fault.from));
    environment.insert(QStringLiteral("PHOTONWALK_FAIL_ERROR"), QString::number(fault.error));
    return environment;
}

FailingWrites::FailingWrites(const QString& folder, const WriteFault& fault, bool unnamedFiles)
{
    const auto configure = Found<Configure>("photonwalk_fail_writes");
    if (!configure)
        throw std::logic_error("the write-failure library is not preloaded: call RanPreloaded() first");
    configure(RealPath(folder).toLocal8Bit().constData(), fault.call, fault.from, fault.error);
    // The library asks the opposite question, so the flag is inverted: the default, true, refuses
    // nothing.
    Found<Refuse>("photonwalk_refuse_unnamed")(!unnamedFiles);
}

FailingWrites::~FailingWrites()
{
    // These calls take no handle, so they end the faults for the whole process. Keep one object
    // alive at a time, or the first destroyed also ends the other's faults.
    Found<Refuse>("photonwalk_refuse_unnamed")(false);
    Found<Configure>("photonwalk_fail_writes")(nullptr, nullptr, 0, 0);
}

long FailingWrites::Failed() const { return Found<Count>("photonwalk_failed_calls")(); }

bool RanPreloaded()
{
    // In the child this lookup succeeds, so the child runs the test body instead of starting a
    // further child.
    if (Found<Configure>("photonwalk_fail_writes"))
        return false;
    // Null unless a test is running, so call this from within a test.
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QStringLiteral("%1.%2").arg(QLatin1String(test.test_suite_name()), QLatin1String(test.name()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    Preload(environment);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + name});
    // False after five minutes, and also when the child could not be started.
    if (!child.waitForFinished(300000)) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << "the test did not finish with the write-failure library preloaded";
        return true;
    }
    const QByteArray output = child.readAll();
    // The exit code alone would not do: a test that skips itself exits with 0 but is not counted
    // as passed.
    EXPECT_TRUE(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                output.contains("[  PASSED  ] 1 test."))
        << "with the write-failure library preloaded:\n" << output.constData();
    return true;
}
