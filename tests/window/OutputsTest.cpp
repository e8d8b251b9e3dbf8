// The command line's outputs before and while they are written: one file named by two outputs (or
// an output and the scene) refused whichever links lead there, a read-only file refused, every
// argument checked before anything is written, a FIFO nobody reads ended by a signal, and names
// that are not UTF-8 written and read as the bytes given.
#include "document/scenefile/SaveScene.h"
#include "document/scenefile/BuiltInScene.h"
#include "window/workbench/Workbench.h"
#include "tests/support/BenchFixture.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ProgramRun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <csignal>
#include <cstring>
#include <optional>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList SaidLines(const ProgramRun& run) { return run.err.split(QLatin1Char('\n')).filter(QStringLiteral("photonwalk")); }

const char* const kOutputs[] = {"--render", "--report", "--csv", "--sources", "--save-scene"};

bool Studies(const QString& option) { return option == "--csv" || option == "--sources"; }
bool Renders(const QString& option) { return option == "--render" || option == "--report"; }

// What these outputs need beside them to be one command: the study's sweep and its CSV, or a click
// to render; nothing for the scene alone. Empty when they cannot be given together.
std::optional<QStringList> ModeFor(const QStringList& options)
{
    const bool study = std::any_of(options.begin(), options.end(), Studies);
    const bool render = std::any_of(options.begin(), options.end(), Renders);
    if (study && render)
        return std::nullopt;
    if (study)
        return QStringList{"--study", "--angles", "0:1:1"} + (options.contains("--csv") ? QStringList{} : QStringList{"--csv", "other.csv"});
    if (render)
        return QStringList{"--start", "200,300", "--end", "450,500"};
    return QStringList{};
}

// Two names of one file: as written, through "./", a link to it, a dangling link to the file the
// first will make, a link to the folder, and a hard link.
struct SameFile {
    const char* form;
    const char* first;
    const char* second;
};
const SameFile kSameFiles[] = {
    {"one name", "new.png", "new.png"},
    {"dot", "new.png", "./new.png"},
    {"link to a file", "old.png", "link.png"},
    {"dangling link", "new.png", "dangling.png"},
    {"link to the folder", "new.png", "here/new.png"},
    {"hard link", "old.png", "hard.png"},
};

// The folder the table runs in: an old file and its links, a link to one not made yet.
void Furnish(const QString& folder)
{
    Put(folder + "/old.png", "the old file\n");
    ASSERT_TRUE(QFile::link("old.png", folder + "/link.png"));
    ASSERT_TRUE(QFile::link("new.png", folder + "/dangling.png"));
    ASSERT_TRUE(QFile::link(".", folder + "/here"));
    ASSERT_EQ(::link(QFile::encodeName(folder + "/old.png").constData(), QFile::encodeName(folder + "/hard.png").constData()), 0);
    ASSERT_FALSE(SaveSceneFile(folder + "/s.png", BuiltInScene()));
}

} // namespace

TEST(Outputs, EveryPairOfOutputsNamingOneFileIsRefusedNamingBothOptions)
{
    QTemporaryDir folder;
    Furnish(folder.path());
    const QStringList entries = Entries(folder.path());
    const QByteArray old = Contents(folder.filePath("old.png"));
    int pairs = 0;
    for (std::size_t i = 0; i < std::size(kOutputs); ++i)
        for (std::size_t j = i + 1; j < std::size(kOutputs); ++j) {
            const QString a = QLatin1String(kOutputs[i]), b = QLatin1String(kOutputs[j]);
            const auto mode = ModeFor({a, b});
            if (!mode)
                continue;
            ++pairs;
            for (const SameFile& same : kSameFiles)
                for (const bool swapped : {false, true}) {
                    QStringList arguments = *mode;
                    arguments << a << (swapped ? same.second : same.first) << b << (swapped ? same.first : same.second);
                    SCOPED_TRACE((same.form + QStringLiteral(": ") + arguments.join(' ')).toStdString());
                    const ProgramRun run = RunProgram(arguments, folder.path());
                    EXPECT_EQ(run.exitCode, 2);
                    const QStringList said = SaidLines(run);
                    ASSERT_EQ(said.size(), 1) << run.err.toStdString();
                    EXPECT_TRUE(said[0].contains(a) && said[0].contains(b) && said[0].contains("同じファイル")) << said[0].toStdString();
                    EXPECT_EQ(Entries(folder.path()), entries) << "nothing written";
                    EXPECT_EQ(Contents(folder.filePath("old.png")), old);
                }
        }
    EXPECT_EQ(pairs, 6) << "render+report, render+scene, report+scene, csv+sources, csv+scene, sources+scene";
}

TEST(Outputs, EveryOutputThatIsTheScenesFileIsRefused)
{
    QTemporaryDir folder;
    Furnish(folder.path());
    ASSERT_TRUE(QFile::link("s.png", folder.filePath("scene-link.png")));
    const QStringList entries = Entries(folder.path());
    const QByteArray scene = Contents(folder.filePath("s.png"));
    for (const char* output : kOutputs)
        for (const auto& [read, written] : {std::pair{"s.png", "scene-link.png"}, std::pair{"scene-link.png", "here/s.png"}}) {
            QStringList arguments = *ModeFor({QLatin1String(output)});
            arguments << "--scene" << read << output << written;
            SCOPED_TRACE(arguments.join(' ').toStdString());
            const ProgramRun run = RunProgram(arguments, folder.path());
            EXPECT_EQ(run.exitCode, 2);
            ASSERT_EQ(SaidLines(run).size(), 1) << run.err.toStdString();
            EXPECT_TRUE(SaidLines(run)[0].contains("--scene")) << run.err.toStdString();
            EXPECT_EQ(Contents(folder.filePath("s.png")), scene);
            EXPECT_EQ(Entries(folder.path()), entries);
        }
}

// A later argument that is wrong stops the command before an earlier output is written.
TEST(Outputs, EveryArgumentIsCheckedBeforeAnythingIsWritten)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    const std::pair<QStringList, int> cases[] = {
        {{"--save-scene", "s.png", "--render", "a.txt"}, 1},
        {{"--save-scene", "s.png", "--render", "a.png", "--report", "folder"}, 2},
        {{"--render", "a.png", "--report", "folder", "--start", "200,300"}, 2},
        {{"--study", "--angles", "0:1:1", "--save-scene", "s.png", "--csv", "a.csv", "--sources", "folder"}, 2},
        {{"--save-scene", "s.png", "--scene", "missing.png", "--render", "a.png"}, 1},
    };
    for (const auto& [arguments, code] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun run = RunProgram(arguments, folder.path());
        EXPECT_EQ(run.exitCode, code) << run.err.toStdString();
        EXPECT_EQ(SaidLines(run).size(), 1) << run.err.toStdString();
        EXPECT_EQ(Entries(folder.path()), QStringList{"folder"}) << "nothing written";
    }
}

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kNotAUser = 125; // the run could not be made as an ordinary user

// The program as an ordinary user, as a shell's redirect would be refused: root may write any
// file, so a run as root drops to `nobody` (the folder is given to it) to have permissions apply.
ProgramRun RunAsUser(const QStringList& arguments, const QString& folder, const QString& home)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.insert("HOME", home);
    environment.remove("XDG_CONFIG_HOME");
    process.setProcessEnvironment(environment);
    if (::geteuid() == 0)
        process.setChildProcessModifier([] {
            const gid_t none[] = {static_cast<gid_t>(kNobody)};
            if (::setgroups(1, none) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(kNotAUser);
        });
    process.start(QStringLiteral(PHOTONWALK_PROGRAM), arguments);
    ProgramRun run;
    if (!process.waitForStarted()) {
        run.exitCode = kNotAUser; // `nobody` may not reach the program here
        return run;
    }
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

TEST(Outputs, AReadOnlyFileIsRefusedAsAShellRedirectRefusesIt)
{
    QTemporaryDir folder, home;
    if (::geteuid() == 0)
        for (const QTemporaryDir* made : {&folder, &home})
            ASSERT_EQ(::chown(QFile::encodeName(made->path()).constData(), kNobody, kNobody), 0);
    const QByteArray old = "read-only, and kept\n";
    for (const char* output : kOutputs) {
        const QString file = folder.filePath(QStringLiteral("ro.png"));
        Put(file, old);
        if (::geteuid() == 0)
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
        QStringList arguments = *ModeFor({QLatin1String(output)});
        arguments << output << "ro.png";
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun run = RunAsUser(arguments, folder.path(), home.path());
        if (run.exitCode == kNotAUser)
            GTEST_SKIP() << "the program cannot be run as an ordinary user (nobody) here, and as root every file may be written";
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("読み取り専用")) << run.err.toStdString();
        EXPECT_EQ(Contents(file), old);
        EXPECT_EQ(Entries(folder.path()), QStringList{"ro.png"}) << "nothing written beside it";
        ASSERT_TRUE(QFile::remove(file));
    }
    // Made writable, the same file is replaced: the refusal was the permission's.
    const QString file = folder.filePath(QStringLiteral("ro.png"));
    Put(file, old);
    if (::geteuid() == 0)
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), kNobody, kNobody), 0);
    const ProgramRun run = RunAsUser({"--render", "ro.png"}, folder.path(), home.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_NE(Contents(file), old);
}

namespace {

// Whether the process waits in the open of a FIFO for a reader (Linux names that wait so).
bool WaitsForAReader(qint64 pid)
{
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
    return wchan.open(QIODevice::ReadOnly) && wchan.readAll() == "wait_for_partner";
}

} // namespace

TEST(Outputs, ASignalEndsAWriteToAFifoNobodyReads)
{
    struct Case {
        QStringList arguments; // the FIFO is "fifo.png"
    };
    const Case cases[] = {
        {{"--study", "--angles", "0:1:1", "--csv", "fifo.png"}},
        {{"--study", "--angles", "0:1:1", "--csv", "a.csv", "--sources", "fifo.png"}},
        {{"--render", "fifo.png", "--start", "200,300"}},
        {{"--save-scene", "fifo.png"}},
    };
    for (const Case& c : cases)
        for (const int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE((sigabbrev_np(signal) + QStringLiteral(": ") + c.arguments.join(' ')).toStdString());
            QTemporaryDir folder;
            const QString fifo = folder.filePath("fifo.png");
            ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove("DISPLAY");
            child.setProcessEnvironment(environment);
            child.setWorkingDirectory(folder.path());
            child.start(QStringLiteral(PHOTONWALK_PROGRAM), c.arguments);
            ASSERT_TRUE(child.waitForStarted());
            QDeadlineTimer patience(60000);
            while (!WaitsForAReader(child.processId()) && child.state() == QProcess::Running && !patience.hasExpired())
                child.waitForFinished(10);
            ASSERT_TRUE(WaitsForAReader(child.processId())) << child.readAllStandardError().constData();
            ::kill(static_cast<pid_t>(child.processId()), signal);
            ASSERT_TRUE(child.waitForFinished(60000)) << "the signal did not end it";
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "not exit " << child.exitCode();
            EXPECT_EQ(child.exitCode(), signal) << "ended by the signal, as a shell then says 128 + it";
            struct stat status{};
            ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
            EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "still the FIFO";
            EXPECT_FALSE(Entries(folder.path()).join(' ').contains("fifo.png.")) << "no temporary";
        }
}

namespace {

// The names in `folder` as the bytes the system holds.
QList<QByteArray> RawEntries(const QString& folder)
{
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names << QByteArray(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The program given these bytes as its arguments (QProcess would pass them through Qt's encoding,
// which changes bytes that are not UTF-8); its exit code, -1 when it did not exit.
int RunWithBytes(const std::vector<QByteArray>& arguments, const QString& folder)
{
    std::vector<char*> argv{const_cast<char*>(PHOTONWALK_PROGRAM)};
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(folder).constData());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<QByteArray> environment;
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0)
            environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (QByteArray& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, PHOTONWALK_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

TEST(Outputs, NamesThatAreNotUtf8AreWrittenAndReadAsTheBytesGiven)
{
    // Latin-1 é, a lone continuation byte, a cut-off sequence, and an overlong slash.
    const QByteArray names[] = {"out\xe9.png", "\x80start.png", "cut\xe3\x81.png", "over\xc0\xaf.png"};
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        QTemporaryDir folder;
        ASSERT_EQ(RunWithBytes({"--render", name, "--start", "200,300", "--end", "450,500"}, folder.path()), 0);
        EXPECT_EQ(RawEntries(folder.path()), QList<QByteArray>{name}) << "exactly that name";
        // Opened as the scene by the same bytes, and saved as a scene under another such name.
        const QByteArray scene = "scene-" + name;
        ASSERT_EQ(RunWithBytes({"--save-scene", scene}, folder.path()), 0);
        ASSERT_EQ(RunWithBytes({"--scene", scene, "--report", "r\xff.json"}, folder.path()), 0);
        QList<QByteArray> all{name, "r\xff.json", scene};
        std::sort(all.begin(), all.end());
        EXPECT_EQ(RawEntries(folder.path()), all);
        // The same file by two such names is still one file.
        EXPECT_EQ(RunWithBytes({"--render", name, "--report", "./" + name}, folder.path()), 2);
        // QTemporaryDir would remove them by Qt's encoding of their names, and miss them.
        for (const QByteArray& entry : RawEntries(folder.path()))
            ::unlink((QFile::encodeName(folder.path()) + '/' + entry).constData());
    }
}

namespace {

class WindowOutputsTest : public BenchTest {
protected:
    // The questions asked (the overwrite question), each answered with `answer`.
    std::vector<QString> questions;
    bool answer = false;
    void SetUp() override
    {
        BenchTest::SetUp();
        SetQuestionAnswerer([this](const QString& text, const QString&, const QString&) {
            questions.push_back(text);
            return answer;
        });
    }
    void TearDown() override
    {
        SetQuestionAnswerer(nullptr);
        BenchTest::TearDown();
    }
    // Save Picture… with `path` typed into its dialog.
    void SaveThroughTheDialog(const QString& path)
    {
        ModalAnswers answers;
        answers.ThenChooseFile(path);
        bench->SavePictureAs();
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.Unexpected(), 0);
    }
};

} // namespace

TEST_F(WindowOutputsTest, ThePictureIsNeverSavedOverTheOpenScenesFile)
{
    QTemporaryDir folder;
    ASSERT_FALSE(SaveSceneFile(folder.filePath("s.png"), BuiltInScene()));
    ASSERT_FALSE(SaveSceneFile(folder.filePath("b.png"), BuiltInScene()));
    ASSERT_TRUE(QFile::link("s.png", folder.filePath("link.png")));
    ASSERT_TRUE(bench->OpenSceneFile(folder.filePath("s.png")));
    ScatterClicksInTheTube();
    const QByteArray scene = Contents(folder.filePath("s.png"));
    const std::function<void()> saves[] = {
        [&] { EXPECT_FALSE(bench->SavePictureTo(folder.filePath("s.png"))); },
        [&] { EXPECT_FALSE(bench->SavePictureTo(folder.filePath("link.png"))); },
        [&] { EXPECT_FALSE(bench->SavePictureTo(folder.path() + "/./s.png")); },
        [&] { SaveThroughTheDialog(folder.filePath("s.png")); },
        [&] { SaveThroughTheDialog(folder.filePath("link.png")); },
    };
    for (std::size_t i = 0; i < std::size(saves); ++i) {
        SCOPED_TRACE(i);
        boxes.clear();
        questions.clear();
        answer = true;
        saves[i]();
        EXPECT_TRUE(questions.empty()) << "refused before any overwrite question";
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.contains("シーンのファイル")) << boxes[0].text.toStdString();
        EXPECT_EQ(Contents(folder.filePath("s.png")), scene);
    }
    // Once another scene is in use the file may take the picture; undo brings the scene back and
    // with it the refusal.
    ASSERT_TRUE(bench->OpenSceneFile(folder.filePath("b.png")));
    EXPECT_FALSE(bench->SavePictureTo(folder.filePath("b.png")));
    bench->Undo();
    ASSERT_EQ(bench->Scenes().Name(), QStringLiteral("s.png"));
    EXPECT_FALSE(bench->SavePictureTo(folder.filePath("s.png")));
    EXPECT_TRUE(bench->SavePictureTo(folder.filePath("b.png")));
    EXPECT_NE(Contents(folder.filePath("b.png")), scene);
    EXPECT_EQ(Contents(folder.filePath("s.png")), scene);
}

TEST_F(WindowOutputsTest, AnotherExistingFileIsReplacedOnlyWhenTheQuestionIsAnsweredYes)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("old.png");
    Put(file, "old\n");
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        questions.clear();
        answer = yes;
        SaveThroughTheDialog(file);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_TRUE(questions[0].contains("old.png"));
        EXPECT_EQ(Contents(file) == "old\n", !yes);
    }
    questions.clear();
    SaveThroughTheDialog(folder.filePath("new.png"));
    EXPECT_TRUE(questions.empty()) << "nothing to replace, nothing asked";
    EXPECT_TRUE(QFile::exists(folder.filePath("new.png")));
}

TEST_F(WindowOutputsTest, AFifoNobodyReadsIsRefusedAtOnceInsteadOfFreezingTheWindow)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath("fifo.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Should the save wait for a reader after all, one comes after a while and reads it all: the
    // test then fails on the save succeeding instead of hanging.
    std::atomic<bool> done{false};
    std::thread reader([&] {
        for (int waited = 0; waited < 1000 && !done; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done)
            return;
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        char sink[4096];
        while (fd >= 0 && !done)
            if (::read(fd, sink, sizeof sink) == 0 && done)
                break;
        if (fd >= 0)
            ::close(fd);
    });
    EXPECT_FALSE(bench->SavePictureTo(fifo));
    EXPECT_FALSE(bench->SaveSceneTo(fifo));
    done = true;
    reader.join();
    ASSERT_EQ(boxes.size(), 2u);
    for (const ShownBox& box : boxes)
        EXPECT_TRUE(box.text.contains("FIFO")) << box.text.toStdString();
    struct stat status{};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}
