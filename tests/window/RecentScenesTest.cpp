// ファイル > 最近のシーン: the scenes last opened or saved, newest first, at most eight, remembered;
// a missing file is refused and leaves the list; the list can be cleared.
#include "document/scenefile/SaveScene.h"
#include "document/scenefile/BuiltInScene.h"
#include "tests/support/FormFixture.h"
#include "window/workbench/RecentScenes.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tests the list at three levels: WithNewest alone, the submenu together with the remembered list
// behind it, and several processes adding to that list at once. In the window tests Listed() reads
// the menu and RecentScenes() the remembered list, and the two must agree. The remembered list
// outlives a window, so the fixture clears it before attaching a bench. The last test starts its
// own executable as children, steers them by environment variables and holds them at a FIFO until
// all are ready.
const QString kCorpus = QStringLiteral(PHOTONWALK_SCENE_CORPUS);

class RecentScenesTest : public FormTest {
protected:
    void SetUp() override
    {
        // The form must exist before a bench is attached to it, and the list is cleared in between
        // so that the menu starts empty.
        FormTest::SetUp();
        ClearRecentScenes();
        ASSERT_TRUE(folder.isValid());
        bench = &AttachWorkbench(*Form1);
    }
    // The paths of the submenu's entries, in order.
    QStringList Listed() const
    {
        QStringList paths;
        // Scene entries carry their path as data; the separator and the entry that clears the list
        // are left out.
        for (QAction* entry : bench->RecentMenu().actions())
            if (!entry->isSeparator() && entry->data().isValid())
                paths << entry->data().toString();
        return paths;
    }
    // Relies on the clearing entry being the last action, and on the menu having actions at all.
    QAction* ClearEntry() const { return bench->RecentMenu().actions().back(); }
    QTemporaryDir folder;
    Workbench* bench = nullptr;
};

} // namespace

TEST(RecentList, TheNewestGoesFirstOnceAndTheListKeepsEight)
{
    QStringList list;
    // Ten go in and eight stay, so "0" and "1" fall off the end.
    for (int i = 0; i < 10; ++i)
        list = WithNewest(list, QString::number(i));
    EXPECT_EQ(list, (QStringList{"9", "8", "7", "6", "5", "4", "3", "2"}));
    EXPECT_EQ(WithNewest(list, "5"), (QStringList{"5", "9", "8", "7", "6", "4", "3", "2"})) << "moved up, not doubled";
}

TEST_F(RecentScenesTest, OpenedAndSavedScenesAreListedNewestFirstAndOpenFromTheMenu)
{
    EXPECT_FALSE(bench->RecentMenu().isEnabled()) << "empty at first";
    const QString baffles = kCorpus + "/good-baffles.png";
    const QString dew = kCorpus + "/good-dew-shield.png";
    ASSERT_TRUE(bench->OpenSceneFile(baffles));
    ASSERT_TRUE(bench->OpenSceneFile(dew));
    const QString saved = folder.filePath("mine.png");
    ASSERT_TRUE(bench->SaveSceneTo(saved));
    EXPECT_EQ(Listed(), (QStringList{saved, dew, baffles}));
    EXPECT_TRUE(bench->RecentMenu().isEnabled());
    EXPECT_TRUE(bench->RecentMenu().actions()[0]->text().contains("mine.png"));

    // Remembered: a new window lists the same.
    TearDown();
    // The base class's SetUp is called, not this fixture's, which would clear the list that the
    // new window has to show.
    FormTest::SetUp();
    bench = &AttachWorkbench(*Form1);
    EXPECT_EQ(Listed(), (QStringList{saved, dew, baffles}));

    // Entry 2 is the oldest, good-baffles.png; opening it moves it to the front and the other two
    // keep their order.
    bench->RecentMenu().actions()[2]->trigger();
    EXPECT_EQ(Form1->Caption(), "Photonwalk - good-baffles.png");
    EXPECT_EQ(Listed(), (QStringList{baffles, saved, dew}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RecentScenesTest, AMissingFileIsRefusedAndLeavesTheListAndTheListClears)
{
    const QString gone = folder.filePath("gone.png");
    // Saved without the bench, so that only the opening below puts it on the list.
    ASSERT_FALSE(SaveSceneFile(gone, BuiltInScene()));
    ASSERT_TRUE(bench->OpenSceneFile(gone));
    ASSERT_TRUE(bench->OpenSceneFile(kCorpus + "/good-baffles.png"));
    ASSERT_TRUE(QFile::remove(gone));

    // Entry 1 is gone.png, since good-baffles.png was opened after it.
    bench->RecentMenu().actions()[1]->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("gone.png")) << boxes[0].text.toStdString();
    EXPECT_EQ(Form1->Caption(), "Photonwalk - good-baffles.png") << "the scene in use stays";
    EXPECT_EQ(Listed(), (QStringList{kCorpus + "/good-baffles.png"}));
    EXPECT_EQ(RecentScenes(), Listed()) << "and it is forgotten";

    // A file that is there but refused stays listed: it may be mended.
    QFile broken(folder.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // Put on the list directly, so the check is that a refused opening does not take it off.
    RememberScene(broken.fileName());
    EXPECT_FALSE(bench->OpenSceneFile(broken.fileName()));
    EXPECT_TRUE(RecentScenes().contains(broken.fileName()));

    ASSERT_TRUE(ClearEntry()->isEnabled());
    ClearEntry()->trigger();
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_TRUE(RecentScenes().isEmpty());
    EXPECT_FALSE(bench->RecentMenu().isEnabled());
}

namespace {

// Whether the process waits in the open of a FIFO for a writer (Linux names that wait so).
bool WaitsAtTheFifo(qint64 pid)
{
    // Linux gives here the name of the kernel function the process sleeps in. A process that has
    // ended has no such file, and the answer is then false.
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
    return wchan.open(QIODevice::ReadOnly) && wchan.readAll() == "wait_for_partner";
}

// Two paths each make six entries, within the eight the list keeps. Five instances would make ten,
// and entries would drop out with no race at all.
constexpr int kInstances = 3;
// A race may not show in one go, so it is tried several times.
constexpr int kRounds = 6;

} // namespace

// Instances started together each remember their scenes at the same moment: every entry is kept.
// The test runs itself again as each instance (the child's part, told by its environment, is only
// the remembering); all wait at one FIFO and are let go at once.
TEST(RecentScenesTogether, InstancesRememberingAtOnceLoseNoEntry)
{
    // The child must return from this branch, or it would start children of its own.
    if (qEnvironmentVariableIsSet("PHOTONWALK_RECENT_GO")) {
        // Set before the first RememberScene, so that the instances all write to the one shared
        // list.
        qputenv("XDG_CONFIG_HOME", qgetenv("PHOTONWALK_RECENT_CONFIG"));
        QFile go(qEnvironmentVariable("PHOTONWALK_RECENT_GO"));
        ASSERT_TRUE(go.open(QIODevice::ReadOnly)); // waits for the writer, who lets all go at once
        for (const QString& path : qEnvironmentVariable("PHOTONWALK_RECENT_PATHS").split(QLatin1Char('|')))
            RememberScene(path);
        return;
    }
    QTemporaryDir config, scenes;
    const QByteArray ownConfig = qgetenv("XDG_CONFIG_HOME");
    // Runs on every way out, also when an ASSERT returns early.
    const auto restored = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", ownConfig); });
    const QString gate = scenes.filePath("go");
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // mkfifo fails if the name exists, which is why each round removes the gate at its end.
        ASSERT_EQ(::mkfifo(QFile::encodeName(gate).constData(), 0600), 0);
        // Destroying a QProcess kills a child still running, so an early return leaves none
        // waiting at the gate.
        std::vector<std::unique_ptr<QProcess>> instances;
        QStringList expected;
        for (int i = 0; i < kInstances; ++i) {
            // Round and instance are in the name, so no two paths are equal and a lost entry
            // cannot be hidden by a double.
            const QStringList paths = {scenes.filePath(QStringLiteral("r%1-i%2-a.png").arg(round).arg(i)),
                                       scenes.filePath(QStringLiteral("r%1-i%2-b.png").arg(round).arg(i))};
            expected << paths;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("PHOTONWALK_RECENT_GO", gate);
            environment.insert("PHOTONWALK_RECENT_CONFIG", config.path());
            environment.insert("PHOTONWALK_RECENT_PATHS", paths.join('|'));
            auto& child = instances.emplace_back(std::make_unique<QProcess>());
            child->setProcessEnvironment(environment);
            child->setProcessChannelMode(QProcess::MergedChannels);
            child->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RecentScenesTogether.*"});
            ASSERT_TRUE(child->waitForStarted());
        }
        // One minute shared by all the instances, not one each.
        QDeadlineTimer patience(60000);
        // The short waitForFinished is both the pause between looks and what notices a child that
        // has ended early.
        for (auto& child : instances)
            while (!WaitsAtTheFifo(child->processId()) && child->state() == QProcess::Running && !patience.hasExpired())
                child->waitForFinished(5);
        // The loop also ends on an exit or when time runs out, so each child is looked at again
        // before the gate opens.
        for (auto& child : instances)
            ASSERT_TRUE(WaitsAtTheFifo(child->processId())) << child->readAll().constData();
        // Opening the writing end releases the waiting readers together; nothing need be written.
        // With O_NONBLOCK the open fails instead of hanging if no reader is there.
        const int gateWriter = ::open(QFile::encodeName(gate).constData(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(gateWriter, 0);
        ::close(gateWriter);
        for (auto& child : instances) {
            ASSERT_TRUE(child->waitForFinished(60000));
            const QByteArray said = child->readAll();
            // The exit code would also be 0 if the filter matched no test, so the output must say
            // that one passed.
            EXPECT_TRUE(child->exitCode() == 0 && said.contains("[  PASSED  ] 1 test.")) << said.constData();
        }
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        QStringList remembered = RecentScenes();
        // Which instance wrote first is left to chance, so only the contents are compared.
        remembered.sort();
        expected.sort();
        EXPECT_EQ(remembered, expected) << "every instance's scenes kept";
        // Six entries left over would push some of the next round's six past the limit of eight or
        // mix with them.
        ClearRecentScenes();
        ASSERT_TRUE(QFile::remove(gate));
    }
}
