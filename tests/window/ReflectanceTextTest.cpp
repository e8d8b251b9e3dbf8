// The walls' reflectance in a scene's metadata: the values read and refused, the text written back,
// a broken value ignored with a warning, and the per-pixel red bytes the tracing reads.
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/LoadScene.h"
#include "document/scenefile/ReflectanceText.h"
#include "document/scenefile/SaveScene.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ReflectanceText, TheValuesReadAndThoseRefused)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"0.05", 0.05}, {"0", 0.0}, {"1", 1.0}, {" 0.01 ", 0.01}, {"5e-2", 0.05}, {".5", 0.5},
        {"", {}}, {"-0.01", {}}, {"1.0001", {}}, {"5%", {}}, {"0,05", {}}, {"nan", {}}, {"inf", {}}, {"0.05 0.1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseReflectance(QString::fromUtf8(c.text)), c.expected);
    }
    for (double v : {0.05, 0.01, 1.0 / 3, 0.0, 1.0})
        EXPECT_EQ(ParseReflectance(ReflectanceText(v)), v);
}

TEST(ReflectanceText, AFileNamingAReflectanceOpensWithItAndSavesItBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Scene scene = BuiltInScene();
    scene.metadata.reflectance = 0.01;
    const QString path = dir.filePath(QStringLiteral("flocked.png"));
    ASSERT_FALSE(SaveSceneFile(path, scene));
    EXPECT_EQ(QImage(path).text(QStringLiteral("Photonwalk-Reflectance")), QStringLiteral("0.01"));
    const SceneLoad load = LoadSceneFile(path);
    const auto* loaded = std::get_if<LoadedScene>(&load);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->warnings.isEmpty());
    EXPECT_EQ(loaded->scene.metadata, scene.metadata);

    // A scene at flat black paint's value needs no key, and one without it reads as that value.
    ASSERT_FALSE(SaveSceneFile(path, BuiltInScene()));
    EXPECT_TRUE(QImage(path).text(QStringLiteral("Photonwalk-Reflectance")).isNull());
    const SceneLoad plain = LoadSceneFile(path);
    ASSERT_NE(std::get_if<LoadedScene>(&plain), nullptr);
    EXPECT_EQ(std::get<LoadedScene>(plain).scene.metadata.reflectance, 0.05);
}

TEST(ReflectanceText, ABrokenValueIsIgnoredWithAWarning)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* value : {"1.5", "black", "-0.2"}) {
        SCOPED_TRACE(value);
        QImage picture = BuiltInScene().picture;
        picture.setText(QStringLiteral("Photonwalk-Reflectance"), QString::fromUtf8(value));
        picture.setText(QStringLiteral("Photonwalk-Eyepiece"), QStringLiteral("336,95,385,95"));
        const QString path = dir.filePath(QStringLiteral("odd.png"));
        ASSERT_TRUE(picture.save(path, "png"));
        const SceneLoad load = LoadSceneFile(path);
        const auto* loaded = std::get_if<LoadedScene>(&load);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->scene.metadata.reflectance, 0.05);
        EXPECT_EQ(loaded->scene.metadata.eyepiece, (PixelRect{336, 95, 385, 95})) << "the other keys still read";
        ASSERT_EQ(loaded->warnings.size(), 1);
        EXPECT_TRUE(loaded->warnings[0].contains(QStringLiteral("「odd.png」の Photonwalk-Reflectance の値「") +
                                                 QString::fromUtf8(value) + QStringLiteral("」")))
            << loaded->warnings[0].toStdString();
    }
}

// The red byte of a wall pixel gives its own reflectance; 0 leaves it to the scene's value.
TEST(ReflectanceText, EachWallPixelTakesItsRedByteOrTheScenesValue)
{
    Scene scene = BuiltInScene();
    scene.metadata.reflectance = 0.02;
    scene.picture.setPixelColor(10, 20, QColor(51, 0, 0)); // red 51, blue 0: a wall at 20 %
    scene.picture.setPixelColor(11, 20, QColor(0, 0, 0));
    const SceneReflectance r = ReflectanceOf(scene);
    EXPECT_EQ(r.At(10, 20), 0.2);
    EXPECT_EQ(r.At(11, 20), 0.02);
    EXPECT_EQ(r.scene, 0.02);
}
