// The real program without a usable HOME: it starts, a remembered choice is made, it closes with 0;
// with HOME empty the choice goes to the account's home, with HOME unwritable nowhere at all, and
// never to /.config.
#include "E2eConfig.h"
#include "Expectations.h"
#include "ProgramTest.h"

#include <QDirIterator>
#include <QSettings>

namespace e2e {
namespace {

struct HomeCase {
    const char* name;
    const char* home;
    bool keptInAccountHome;
};

void PrintTo(const HomeCase& c, std::ostream* out) { *out << c.name; }

class SettingsHomeTest : public ProgramTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(SettingsHomeTest, TheProgramWorksAndWritesOnlyWhereAHomeCanHoldIt)
{
    const HomeCase& c = GetParam();
    QProcessEnvironment extra;
    // Qt alone would take an empty HOME as the root folder.
    extra.insert(QStringLiteral("HOME"), QString::fromLatin1(c.home));
    extra.insert(QStringLiteral("XDG_CONFIG_HOME"), QString());
    const QString account = QDir(desktop.HomePath()).filePath(QStringLiteral("account"));
    ASSERT_TRUE(QDir().mkpath(account));
    extra.insert(QStringLiteral("PHOTONWALK_ACCOUNT_HOME"), account);
    extra.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PHOTONWALK_E2E_ACCOUNT_HOME));
    // The address sanitizer wants to come first; the library forwards to the real function.
    if (kSanitized)
        extra.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0"));
    const bool rootConfigBefore = QFileInfo::exists(QStringLiteral("/.config"));
    ASSERT_TRUE(LaunchAndWaitForWindow(&extra));

    // 表示 > 照準プレビュー, a remembered choice, by its keys.
    ASSERT_FALSE(ClickAndWait(controls::kScatter, controls::kKindGroup).isNull());
    ASSERT_FALSE(ClickAndWait(QPoint(200, 300), kSceneRect).isNull()) << "the start press whitens free space";
    ASSERT_TRUE(desktop.Activate(window));
    ASSERT_TRUE(desktop.Key(QStringLiteral("alt+v")));
    ASSERT_TRUE(desktop.Key(QStringLiteral("p")));
    // While the menu is open it holds the keyboard, and the window manager never sees alt+F4: the
    // preview following the pointer shows the choice is made and the menu gone.
    const QPoint screen = desktop.ClientRect(window).topLeft() + QPoint(0, panelTop);
    int moves = 0;
    ASSERT_TRUE(WaitUntil(kSanitized ? 20s : 10s, [&] {
        desktop.MovePointer(screen + QPoint(450 + 10 * (++moves % 2), 500));
        return CountColour(desktop.Grab(window), kPreviewOnWhite) > 1000;
    })) << "the preview does not follow the pointer";
    ASSERT_TRUE(desktop.Key(QStringLiteral("alt+F4")));
    const auto box = WaitForMessageBox();
    ASSERT_TRUE(box) << program->Stderr().constData();
    ASSERT_TRUE(AnswerMessageBox(*box));
    ASSERT_TRUE(program->WaitForExit(10s)) << "photonwalk still runs after the closing message was answered";
    EXPECT_TRUE(program->ExitedNormally()) << program->Stderr().constData();
    EXPECT_EQ(program->ExitCode(), 0) << program->Stderr().constData();

    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/.config")), rootConfigBefore) << "nothing goes to /.config";
    const QString kept = QDir(account).filePath(QStringLiteral(".config/Photonwalk/Photonwalk.conf"));
    if (c.keptInAccountHome) {
        ASSERT_TRUE(QFileInfo::exists(kept));
        EXPECT_TRUE(QSettings(kept, QSettings::IniFormat).value(QStringLiteral("view/preview")).toBool()) << "the choice is kept";
    } else {
        QDirIterator files(desktop.HomePath(), {QStringLiteral("Photonwalk.conf")}, QDir::Files, QDirIterator::Subdirectories);
        EXPECT_FALSE(files.hasNext()) << "a settings file: " << files.next().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Homes, SettingsHomeTest,
                         ::testing::Values(HomeCase{"EmptyTakesTheAccountsHome", "", true},
                                           HomeCase{"UnwritableKeepsNothing", "/proc/self", false}),
                         [](const ::testing::TestParamInfo<HomeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2e
