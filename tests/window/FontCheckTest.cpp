// The Japanese font check: found with the fonts this machine has, missed under a fontconfig that
// offers none, and the notice said once, on standard error and in a box, naming the package.
#include "window/app/FontCheck.h"
#include "tests/support/FormFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char* const kChildVariable = "PHOTONWALK_FONTCHECK_CHILD";

} // namespace

TEST(FontCheck, TheInstalledJapaneseFontIsFound)
{
    // tools/packages.txt installs fonts-ipafont-gothic wherever the program is built or run.
    EXPECT_TRUE(JapaneseFontAvailable());
}

// Runs in a child started by the test below, whose fontconfig knows only the DejaVu fonts.
TEST(FontCheckChild, NoFontOfferedMeansNoneFound)
{
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "run by FontCheck.AFontconfigWithoutJapaneseFontsFindsNone";
    EXPECT_FALSE(JapaneseFontAvailable());
}

TEST(FontCheck, AFontconfigWithoutJapaneseFontsFindsNone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile config(folder.filePath("fonts.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>%1</cachedir></fontconfig>\n")
                     .arg(folder.filePath("cache"))
                     .toUtf8());
    config.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FONTCONFIG_FILE", config.fileName());
    environment.insert(kChildVariable, "1");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=FontCheckChild.*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

class FontNoticeTest : public FormTest {};

TEST_F(FontNoticeTest, IsSaidOnceOnStandardErrorAndInABoxAndOnlyWithoutAFont)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WarnIfNoJapaneseFont([] { return true; }));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(WarnIfNoJapaneseFont([] { return false; }));
    EXPECT_FALSE(WarnIfNoJapaneseFont([] { return false; })) << "once only";
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("fonts-ipafont-gothic"));
    EXPECT_TRUE(boxes[0].text.contains("No Japanese font")) << "readable without the font";
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("fonts-ipafont-gothic"), std::string::npos) << said;
}
