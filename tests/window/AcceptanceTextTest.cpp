// The eyepiece's acceptance in a scene's metadata: the values read and refused, the key written
// back with the scene, a broken value ignored with a warning, and the cone the study then uses.
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/AcceptanceText.h"
#include "document/scenefile/LoadScene.h"
#include "document/scenefile/SaveScene.h"
#include "document/scenefile/StudyPlaces.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <numbers>

TEST(AcceptanceText, TheValuesReadAndThoseRefused)
{
    struct Case {
        const char* text;
        // Empty means that the text must be refused.
        std::optional<double> expected;
    };
    // The accepted range is above 0 up to and including 90, so 90 passes and 90.01 does not.
    // Spaces around the number are allowed; a decimal comma, a unit or "nan" is not.
    const Case cases[] = {
        {"5.7", 5.7}, {"90", 90.0}, {" 12.5 ", 12.5}, {"1e-3", 0.001},
        {"0", {}}, {"-3", {}}, {"90.01", {}}, {"", {}}, {"5,7", {}}, {"nan", {}}, {"6°", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseAcceptance(QString::fromUtf8(c.text)), c.expected);
    }
    // Compared exactly, not nearly: the written text must carry enough digits to give back the
    // same double, even for 1/3.
    for (double v : {5.710593137499643, 1.0 / 3, 90.0})
        EXPECT_EQ(ParseAcceptance(AcceptanceText(v)), v);
}

TEST(AcceptanceText, AFileNamingAnAcceptanceOpensWithItSavesItBackAndStudiesWithIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Scene scene = BuiltInScene();
    scene.metadata.acceptanceDeg = 6.5;
    const QString path = dir.filePath(QStringLiteral("cone.png"));
    // The result converts to true on failure, hence ASSERT_FALSE.
    ASSERT_FALSE(SaveSceneFile(path, scene));
    // Reads the PNG's text directly, so an error shared by the saver and the loader cannot hide
    // here.
    EXPECT_EQ(QImage(path).text(QStringLiteral("Photonwalk-Acceptance")), QStringLiteral("6.5"));
    const SceneLoad load = LoadSceneFile(path);
    const auto* loaded = std::get_if<LoadedScene>(&load);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->warnings.isEmpty());
    EXPECT_EQ(loaded->scene.metadata, scene.metadata);
    // Metadata holds degrees and the study radians: 6.5 degrees is about 0.1134.
    EXPECT_DOUBLE_EQ(StudyPlacesOf(loaded->scene.metadata).acceptance, 6.5 * std::numbers::pi / 180);

    // Without the key the eyepiece takes every direction, and none is written.
    ASSERT_FALSE(SaveSceneFile(path, BuiltInScene()));
    // A null string means the key is absent, where an empty one could be a key with no value. The
    // same path is written again, so a key left from the first save would show.
    EXPECT_TRUE(QImage(path).text(QStringLiteral("Photonwalk-Acceptance")).isNull());
    EXPECT_EQ(StudyPlacesOf(BuiltInScene().metadata).acceptance, std::numbers::pi / 2);
}

TEST(AcceptanceText, ABrokenValueIsIgnoredWithAWarning)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The text is set on the image itself and saved by Qt, which puts a value into the file that
    // the scene's numeric field could not hold.
    QImage picture = BuiltInScene().picture;
    picture.setText(QStringLiteral("Photonwalk-Acceptance"), QStringLiteral("wide"));
    const QString path = dir.filePath(QStringLiteral("odd.png"));
    ASSERT_TRUE(picture.save(path, "png"));
    const SceneLoad load = LoadSceneFile(path);
    const auto* loaded = std::get_if<LoadedScene>(&load);
    ASSERT_NE(loaded, nullptr);
    // The load still succeeds; the acceptance is just left unset, as if the key were absent.
    EXPECT_FALSE(loaded->scene.metadata.acceptanceDeg);
    ASSERT_EQ(loaded->warnings.size(), 1);
    EXPECT_TRUE(loaded->warnings[0].contains(QStringLiteral("「odd.png」の Photonwalk-Acceptance の値「wide」")))
        << loaded->warnings[0].toStdString();
}
