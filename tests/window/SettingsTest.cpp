// Where the remembered choices are kept: the home's config folder, the account's home when HOME is
// unset, and nowhere at all, in memory only, when no home folder can hold them.
#include "window/app/settings/ProgramSettings.h"
#include "tests/support/FormFixture.h"
#include "window/workbench/Workbench.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Sets or clears environment variables for one test, and puts them back.
class ScopedEnvironment {
public:
    void Set(const char* name, const QByteArray& value)
    {
        Remember(name);
        qputenv(name, value);
    }
    void Clear(const char* name)
    {
        Remember(name);
        qunsetenv(name);
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : saved_)
            value ? qputenv(name, *value) : qunsetenv(name);
    }

private:
    void Remember(const char* name)
    {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

struct PlaceCase {
    const char* what;
    // "@" stands for a fresh writable folder; a path inside it is made relative to it.
    const char* configHome;
    const char* home;
    const char* accountHome;
    const char* expected; // null: no settings file
};

QString Expand(const char* text, const QString& folder)
{
    return QString::fromUtf8(text).replace(QStringLiteral("@"), folder);
}

} // namespace

TEST(SettingsFile, LiesInTheHomeItCanBeWrittenToAndNowhereElse)
{
    // /proc/self is a folder in which not even root can make anything.
    const PlaceCase cases[] = {
        {"HOME", "", "@", "/elsewhere", "@/.config/Photonwalk/Photonwalk.conf"},
        {"XDG_CONFIG_HOME, not made yet", "@/config", "/proc/self", "", "@/config/Photonwalk/Photonwalk.conf"},
        {"a relative XDG_CONFIG_HOME is ignored, as Qt does", "config", "@", "", "@/.config/Photonwalk/Photonwalk.conf"},
        {"HOME unset: the account's home", "", "", "@", "@/.config/Photonwalk/Photonwalk.conf"},
        {"no home at all", "", "", "", nullptr},
        {"HOME is the root folder", "", "/", "@", nullptr},
        {"the account's home is the root folder", "", "", "/", nullptr},
        {"HOME does not exist", "", "@/missing", "@", nullptr},
        {"HOME is a file", "", "@/file", "@", nullptr},
        {"HOME is relative", "", "home", "", nullptr},
        {"HOME cannot be written to", "", "/proc/self", "@", nullptr},
        {"XDG_CONFIG_HOME cannot be written to", "/proc/self/config", "@", "@", nullptr},
    };
    for (const PlaceCase& c : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.filePath(QStringLiteral("file")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const auto found = SettingsFileIn({Expand(c.configHome, folder.path()), Expand(c.home, folder.path()),
                                           Expand(c.accountHome, folder.path())});
        if (!c.expected) {
            EXPECT_FALSE(found) << c.what << ": " << found.value_or(QString()).toStdString();
            EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("missing")))) << c.what << ": a missing home is not made";
            continue;
        }
        ASSERT_TRUE(found) << c.what;
        EXPECT_EQ(*found, Expand(c.expected, folder.path())) << c.what;
        EXPECT_FALSE(QFileInfo::exists(*found)) << c.what << ": looking for the place writes nothing";
    }
}

TEST(SettingsFile, TheRootFolderNeverGetsAConfigFolder)
{
    const bool before = QFileInfo::exists(QStringLiteral("/.config"));
    EXPECT_FALSE(SettingsFileIn({{}, QStringLiteral("/"), QStringLiteral("/")}));
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/.config")), before);
}

class UnwritableHomeTest : public FormTest {};

// The window starts and a remembered choice is taken, but kept for this run at most: the store
// reads and writes no file at all.
TEST_F(UnwritableHomeTest, TheWindowWorksAndNothingIsWritten)
{
    ScopedEnvironment environment;
    environment.Clear("XDG_CONFIG_HOME");
    environment.Set("HOME", "/proc/self");
    const bool rootConfigBefore = QFileInfo::exists(QStringLiteral("/.config"));
    Workbench& bench = AttachWorkbench(*Form1);
    const bool before = bench.IsPreview();
    bench.TogglePreview();
    EXPECT_NE(bench.IsPreview(), before) << "the choice takes effect";
    QSettings settings = ProgramSettings();
    settings.setValue(QStringLiteral("probe"), 1);
    settings.sync();
    EXPECT_EQ(settings.status(), QSettings::AccessError) << "the store is never a file";
    EXPECT_TRUE(QFileInfo(settings.fileName()).isDir()) << settings.fileName().toStdString();
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/.config")), rootConfigBefore) << "nothing goes to /.config";
}

// Something other than a regular file where the settings file goes (a FIFO nobody writes to, a
// folder) is neither read, which would wait for ever, nor replaced: choices live in memory, and
// standard error says why, once.
TEST(SettingsFile, OneThatIsNotARegularFileIsIgnoredWithAWarning)
{
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ScopedEnvironment environment;
        environment.Set("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Photonwalk")));
        const QString file = folder.filePath(QStringLiteral("Photonwalk/Photonwalk.conf"));
        ASSERT_EQ(fifo ? ::mkfifo(QFile::encodeName(file).constData(), 0600) : ::mkdir(QFile::encodeName(file).constData(), 0700), 0);
        testing::internal::CaptureStderr();
        for (int i = 0; i < 2; ++i) {
            QSettings settings = ProgramSettings();
            EXPECT_FALSE(settings.contains(QStringLiteral("probe")));
            settings.setValue(QStringLiteral("probe"), 1);
            settings.sync();
        }
        const QString said = QString::fromLocal8Bit(testing::internal::GetCapturedStderr());
        EXPECT_EQ(said.count(file), 2) << "once, in both languages: " << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("is not a regular file"))) << said.toStdString();
        struct stat status;
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0);
        EXPECT_EQ(fifo ? S_ISFIFO(status.st_mode) : S_ISDIR(status.st_mode), true) << "left as it was";
    }
}
