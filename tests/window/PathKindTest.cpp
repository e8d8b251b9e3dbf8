// Names that are not plain files: an output that is a pipe, a device or a descriptor is written
// into, not replaced; a folder, the scene's own file or one file for two outputs is refused before
// anything is written; a scene that is a FIFO, device or socket is refused at once instead of read
// forever.
#include "document/scenefile/LoadScene.h"
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/SaveScene.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/FormFixture.h"
#include "tests/support/ProgramRun.h"
#include "window/workbench/Workbench.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// These tests run the program as a child process, and call the scene loader and the window
// directly, on names that are not plain files. Outputs come first: the bytes sent to a pipe must
// equal those a plain file gets, and a clash of names must leave the folder as it was. Scenes
// follow, where a FIFO is the hard case, since opening one to read waits until a writer comes. A
// helper thread therefore stands by as a late writer, so that a wrong read ends in a failed check
// and not in a hang.
QStringList SaidLines(const ProgramRun& run) { return run.err.split(QLatin1Char('\n')).filter(QStringLiteral("photonwalk")); }

// A failed ASSERT leaves only this helper: the test is marked failed, but its caller runs on.
void MakeFifo(const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }

// Should a read of the FIFO ever wait for a writer, one comes after a while, and again for every
// later read, and closes at once: the test then fails on what the read says instead of hanging.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const QString& fifo)
        : thread_([this, path = QFile::encodeName(fifo)] {
              // The lock is held except while wait_for sleeps, which is when the destructor can
              // get in to set done_.
              std::unique_lock lock(mutex_);
              auto patience = std::chrono::milliseconds(10000);
              // wait_for tests done_ before it sleeps and returns its value, so a release that
              // comes before the first wait is not lost. False means the patience ran out, and the
              // body then lets a waiting reader go.
              while (!released_.wait_for(lock, patience, [this] { return done_; })) {
                  // Without O_NONBLOCK this open would itself wait for a reader, and the
                  // destructor's join would never return.
                  const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK); // succeeds only with a reader waiting
                  if (fd >= 0)
                      ::close(fd);
                  // The long wait is spent once; a reader that comes back is let go within about a
                  // tenth of a second.
                  patience = std::chrono::milliseconds(100);
              }
          })
    {
    }
    ~FifoWatchdog()
    {
        {
            // Setting done_ under the mutex keeps it from falling between the thread's test of
            // done_ and its sleep, where the notification would be missed.
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        released_.notify_one();
        // The thread uses the members through `this`, so it must have ended before they are
        // destroyed.
        thread_.join();
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool done_ = false;
    // Declared last, because members are built in this order and the thread uses the three above
    // as soon as it starts.
    std::thread thread_;
};

} // namespace

TEST(PathKinds, APipeOrDescriptorAsOutputIsWrittenIntoNotReplaced)
{
    struct Case {
        const char* file;
        QStringList arguments; // {} stands for the output
    };
    const Case cases[] = {
        {"out.png", {"--render", "{}", "--start", "200,300", "--end", "450,500"}},
        {"out.json", {"--report", "{}", "--start", "200,300", "--end", "450,500"}},
        {"out.csv", {"--study", "--angles", "0:1:1", "--csv", "{}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir made, streamed;
        // Both runs get the same arguments but for the output's name, so their bytes can be
        // compared.
        QStringList toFile = c.arguments, toStdout = c.arguments;
        toFile.replaceInStrings(QStringLiteral("{}"), QLatin1String(c.file));
        toStdout.replaceInStrings(QStringLiteral("{}"), QStringLiteral("/dev/stdout"));
        const ProgramRun file = RunProgram(toFile, made.path());
        ASSERT_EQ(file.exitCode, 0) << file.err.toStdString();
        const ProgramRun run = RunProgram(toStdout, streamed.path()); // its standard output is a pipe
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Equal only if the program prints nothing else on its standard output.
        EXPECT_EQ(run.out, Contents(made.filePath(QLatin1String(c.file))));
        EXPECT_TRUE(Entries(streamed.path()).isEmpty()) << "no file made instead";
    }

    // A FIFO another program reads; the reader is there first, and the CSV fits in the pipe.
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("results"));
    MakeFifo(fifo);
    // O_NONBLOCK lets the reader open before there is a writer; a blocking open would wait here
    // for a program that is started only afterwards.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const ProgramRun run = RunProgram({"--study", "--angles", "0:1:1", "--csv", fifo});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QByteArray read(4096, '\0');
    // A failed read gives -1, which becomes an empty array and so fails the comparison below.
    read.resize(std::max<ssize_t>(0, ::read(reader, read.data(), 4096)));
    ::close(reader);
    EXPECT_TRUE(read.startsWith("angle_deg,rays,direct_eyepiece,fan_rays,fan_eyepiece,direct_share,scattered_share,"
                                "accepted_direct_share,accepted_scattered_share\n0,239,"))
        << read.constData();
    struct stat status{};
    // lstat looks at the name itself, so a regular file or a link put in the FIFO's place would
    // show.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "still the FIFO";
    EXPECT_EQ(Entries(folder.path()), QStringList{QStringLiteral("results")});
}

TEST(PathKinds, AFolderTheScenesOwnFileOrOneFileForTwoOutputsIsRefusedBeforeAnythingIsWritten)
{
    QTemporaryDir folder;
    ASSERT_FALSE(SaveSceneFile(folder.filePath("s.png"), BuiltInScene()));
    // The link's target is relative, so it is resolved from the link's own folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("s.png"), folder.filePath("link.png")));
    // A hard link is a second name for the same file, with no target to follow: only the file's
    // identity, not its path, shows that hard.png is s.png.
    ASSERT_EQ(::link(QFile::encodeName(folder.filePath("s.png")).constData(), QFile::encodeName(folder.filePath("hard.png")).constData()), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    const QByteArray scene = Contents(folder.filePath("s.png"));
    const QStringList entries = Entries(folder.path());
    // The clashes come as the same name, another spelling, a symbolic link and a hard link.
    // both.png and both.csv do not exist yet, so there the names alone must tell. Where out.png or
    // out.csv is itself a good output, it must still not appear, because the other one is refused.
    const QStringList cases[] = {
        {"--scene", "s.png", "--render", "s.png"},
        {"--scene", "s.png", "--render", "./s.png", "--start", "200,300", "--end", "450,500"},
        {"--scene", "link.png", "--render", "s.png"},
        {"--scene", "s.png", "--report", "hard.png"},
        {"--scene", "s.png", "--render", "out.png", "--report", "link.png"},
        {"--study", "--scene", "s.png", "--csv", "link.png"},
        {"--render", "folder"},
        {"--report", "folder/"},
        {"--study", "--csv", "folder"},
        {"--render", "both.png", "--report", "./both.png"},
        {"--render", "hard.png", "--report", "s.png", "--start", "200,300", "--end", "450,500"},
        {"--study", "--csv", "out.csv", "--sources", "folder"},
        {"--study", "--scene", "s.png", "--csv", "out.csv", "--sources", "hard.png"},
        {"--study", "--csv", "both.csv", "--sources", "./both.csv"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun run = RunProgram(arguments, folder.path());
        // 2 is for outputs refused up front; a scene refused when it is loaded gives 1, as the
        // FIFO test below expects.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(SaidLines(run).size(), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(Contents(folder.filePath("s.png")), scene) << "the scene as it was";
        EXPECT_EQ(Entries(folder.path()), entries) << "nothing written";
        EXPECT_TRUE(Entries(folder.filePath("folder")).isEmpty());
    }
}

namespace {

void MakeSocket(const QString& path)
{
    // A failure here is not checked by itself: bind then gets -1 and its ASSERT fails.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The path must be shorter than sun_path, as anything beyond is cut off; the last byte stays
    // zero from the initialisation and ends the string.
    std::memcpy(address.sun_path, name.constData(), std::min<std::size_t>(name.size(), sizeof address.sun_path - 1));
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd); // the name stays
}

} // namespace

TEST(PathKinds, AFifoDeviceOrSocketSceneIsRefusedAtOnce)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("scene.png"));
    const QString socket = folder.filePath(QStringLiteral("socket.png"));
    MakeFifo(fifo);
    MakeSocket(socket);
    // Built after the folder and so destroyed before it: the thread has ended by the time the FIFO
    // is removed.
    const FifoWatchdog watchdog(fifo);
    // /dev/null would not hang a reader but give it an empty file, so this case shows that the
    // kind of file is what gets refused, not its contents.
    const std::pair<QString, const char*> cases[] = {
        {fifo, "named pipe"}, {socket, "socket"}, {QStringLiteral("/dev/null"), "character device"}};
    for (const auto& [path, kind] : cases) {
        SCOPED_TRACE(path.toStdString());
        const SceneLoad load = LoadSceneFile(path);
        const auto* refusal = std::get_if<SceneRefusal>(&load);
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->problem, SceneProblem::NotAFile) << refusal->Message().toStdString();
        EXPECT_TRUE(refusal->english.contains(QLatin1String(kind))) << refusal->english.toStdString();
        EXPECT_TRUE(refusal->japanese.contains(QFileInfo(path).fileName()));
    }
    // The watchdog works through the FIFO's name, so it also frees a child process that waits on
    // it.
    for (const QStringList& arguments : {QStringList{"--scene", fifo, "--render", folder.filePath("out.png")},
                                         QStringList{"--study", "--scene", fifo, "--csv", folder.filePath("out.csv")}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("is not a regular file but a named pipe")) << run.err.toStdString();
    }
    EXPECT_EQ(Entries(folder.path()), (QStringList{"scene.png", "socket.png"})) << "nothing written";
}

class SceneThatIsNoFileWindowTest : public FormTest {};

TEST_F(SceneThatIsNoFileWindowTest, TheWindowRefusesAFifoSceneInABoxAndKeepsItsScene)
{
    Workbench& bench = AttachWorkbench(*Form1);
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("scene.png"));
    MakeFifo(fifo);
    const QString before = bench.Scenes().Name();
    // Open runs on the test's own thread, so only another thread could free it from a waiting
    // read.
    const FifoWatchdog watchdog(fifo);
    EXPECT_FALSE(bench.Scenes().Open(fifo));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("is not a regular file but a named pipe")) << boxes[0].text.toStdString();
    EXPECT_EQ(bench.Scenes().Name(), before);
}
