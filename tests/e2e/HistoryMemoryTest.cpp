// The history's memory in the real program: the peak resident memory of a long --render run, as
// the kernel measured it for the child (wait4), against the bound the history must keep; and the
// command line keeping no copy of the layer, which it could not use.
#include "E2eConfig.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <utility>
#include <vector>

extern char** environ;

namespace e2e {
namespace {

struct MeasuredRun {
    int exitCode = -1; // -1 when it did not exit normally
    double peakMiB = 0;
    QByteArray err;
};

// photonwalk with `arguments` and no display, its standard error into a file; `extra` are
// NAME=value settings added to the environment.
MeasuredRun RunMeasured(const std::vector<std::string>& arguments, const std::vector<std::string>& extra = {})
{
    QTemporaryDir folder;
    const std::string program = ProgramPath().toStdString(), errFile = folder.filePath("stderr").toStdString();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> settings;
    std::string asan = "ASAN_OPTIONS=";
    for (char** entry = environ; *entry; ++entry) {
        const std::string setting = *entry;
        if (setting.rfind("ASAN_OPTIONS=", 0) == 0)
            asan = setting + ":";
        else if (setting.rfind("DISPLAY=", 0) != 0 && setting.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
                 setting.rfind("QT_QPA_PLATFORM=", 0) != 0)
            settings.push_back(setting);
    }
    // The address sanitizer wants to come first; a preloaded library forwards to it, so the order is safe.
    settings.push_back(asan + "verify_asan_link_order=0");
    settings.insert(settings.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    for (std::string& setting : settings)
        envp.push_back(setting.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    MeasuredRun run;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "photonwalk did not start: " << spawned;
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        ADD_FAILURE() << "photonwalk could not be waited for";
        return run;
    }
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // KiB on Linux
    QFile err(QString::fromStdString(errFile));
    if (err.open(QIODevice::ReadOnly))
        run.err = err.readAll();
    return run;
}

std::vector<std::string> ScatterClicks(const std::string& out, int clicks)
{
    std::vector<std::string> arguments{"--render", out, "--kind", "scatter", "--start", "200,300"};
    for (int i = 0; i < clicks; ++i) {
        arguments.push_back("--end");
        arguments.push_back(std::to_string(20 + (i * 37) % 960) + "," + std::to_string(20 + (i * 53) % 660));
    }
    return arguments;
}

struct Bound {
    const char* name;
    bool scatter; // scatter clicks aimed all over the picture, or erases
    int steps;
    double mostMiB;
};

void PrintTo(const Bound& bound, std::ostream* out) { *out << bound.name; }

class HistoryMemory : public ::testing::TestWithParam<Bound> {};

TEST_P(HistoryMemory, ALongRenderRunStaysWithinItsBound)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers' own memory would be measured";
    const Bound& bound = GetParam();
    QTemporaryDir folder;
    const std::string out = folder.filePath("out.png").toStdString();
    std::vector<std::string> arguments = ScatterClicks(out, 0);
    if (bound.scatter)
        arguments = ScatterClicks(out, bound.steps);
    else
        arguments.insert(arguments.end(), static_cast<std::size_t>(bound.steps), "--erase");
    const MeasuredRun run = RunMeasured(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(out)));
    EXPECT_LE(run.peakMiB, bound.mostMiB) << bound.name;
    RecordProperty("peak_MiB", std::to_string(run.peakMiB));
}

INSTANTIATE_TEST_SUITE_P(Runs, HistoryMemory,
                         ::testing::Values(Bound{"10000_scatter_clicks", true, 10000, 160},
                                           Bound{"100000_erases", false, 100000, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

const std::string kPreload = "LD_PRELOAD=" PHOTONWALK_E2E_COMPRESS_FAILURE;

// The command line cannot undo, so it keeps no copy of the layer: 200 clicks, which the window
// packs six times, pack nothing, and a packing that would fail cannot cut the run short.
TEST(HistoryOutOfMemory, TheCommandLineKeepsNoCopyOfTheLayer)
{
    QTemporaryDir folder;
    const std::string out = folder.filePath("out.png").toStdString();
    const MeasuredRun counted = RunMeasured(ScatterClicks(out, 200), {kPreload, "PHOTONWALK_COUNT_COMPRESS=1", "PHOTONWALK_FAIL_COMPRESS_AT=1"});
    EXPECT_EQ(counted.exitCode, 0) << counted.err.constData();
    EXPECT_TRUE(counted.err.contains("layer compressions: 0\n")) << counted.err.constData();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(out)));
}

} // namespace
} // namespace e2e
