// The scene's own primary in its metadata: the forms read and refused, the text written back, and
// a file that names one or names a broken one.
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/LoadScene.h"
#include "document/scenefile/PrimaryText.h"
#include "document/scenefile/SaveScene.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Checks the text form of a scene's primary in both directions, first by calling ParsePrimary and
// PrimaryText directly, then through PNG files. The file tests go through SaveSceneFile and
// LoadSceneFile and look at the picture's text keys, so they also fix the key's name and the
// warnings. A refused text gives an empty optional, and the built-in primary is written as no text
// at all.
TEST(PrimaryText, TheFormsReadAndThoseRefused)
{
    struct Case {
        const char* text;
        // Empty where the text must be refused; the {} entries in the table make it so.
        std::optional<ScenePrimary> expected;
    };
    // The accepted forms come first: spaces around the numbers and commas, a plus sign, a missing
    // digit on either side of the point, exponents. The limit itself is allowed, so 1000000 passes
    // and 1000000.5 does not. 1e400 overflows a double and must be refused, and -0 fails because
    // it is not above 0.
    const Case cases[] = {
        {"sphere -739,350,1675", ScenePrimary::Sphere(-739, 350, 1675)},
        {"paraboloid 936.5,350.25,837.5", ScenePrimary::Paraboloid(936.5, 350.25, 837.5)},
        {"  sphere   1.5 , -2.25 ,0.5  ", ScenePrimary::Sphere(1.5, -2.25, 0.5)},
        {"paraboloid +900,.5,400.", ScenePrimary::Paraboloid(900, 0.5, 400)},
        {"sphere 1e2,3.5E1,2e-1", ScenePrimary::Sphere(100, 35, 0.2)},
        {"sphere -1000000,1000000,1000000", ScenePrimary::Sphere(-1e6, 1e6, 1e6)},
        {"", {}},
        {"sphere", {}},
        {"sphere 1,2", {}},
        {"sphere 1,2,3,4", {}},
        {"cylinder 1,2,3", {}},
        {"Sphere 1,2,3", {}},
        {"sphere1,2,3", {}},
        {"sphere 1 2 3", {}},
        {"sphere 1;2;3", {}},
        {"sphere 1,,3", {}},
        {"sphere 1,2,3,", {}},
        {"paraboloid 1,2,3 and more", {}},
        {"sphere a,2,3", {}},
        {"sphere 1.2.3,4,5", {}},
        {"sphere 0x10,2,3", {}},
        {"sphere inf,2,3", {}},
        {"sphere 1,nan,3", {}},
        {"sphere 1,2,1e400", {}},
        {"sphere 1,2,1000000.5", {}}, // larger than any mirror of the picture
        {"sphere 1,2,0", {}},         // R must be above 0
        {"sphere 1,2,-5", {}},
        {"paraboloid 1,2,0", {}}, // F too
        {"paraboloid 1,2,-0.5", {}},
        {"paraboloid 1,2,-0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParsePrimary(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(PrimaryText, WrittenAsDecimalsThatReadBackExactly)
{
    // 1.0 / 3 needs all its digits to read back exactly, and 1e-7 is small enough that a general
    // number format would turn to an exponent.
    const ScenePrimary primaries[] = {
        ScenePrimary::Sphere(-739, 350, 1675),
        ScenePrimary::Paraboloid(0.1, 1.0 / 3, 837.5),
        ScenePrimary::Sphere(-0.000001234, 999999.999, 1e-7),
        ScenePrimary::Paraboloid(-1e6, -0.0, 1e6),
    };
    for (const ScenePrimary& p : primaries) {
        const QString text = PrimaryText(p);
        SCOPED_TRACE(text.toStdString());
        // The search starts at the space because the word "sphere" has an e of its own.
        EXPECT_FALSE(text.mid(text.indexOf(u' ')).contains(u'e')) << "plain decimals, no exponent";
        EXPECT_EQ(ParsePrimary(text), p);
    }
    // Reading back would also pass with needless digits, so the shortest form is checked here: 0.1
    // stays 0.1.
    EXPECT_EQ(PrimaryText(ScenePrimary::Sphere(-739, 350.5, 1675)), QStringLiteral("sphere -739,350.5,1675"));
    EXPECT_EQ(PrimaryText(ScenePrimary::Paraboloid(936, 350, 0.1)), QStringLiteral("paraboloid 936,350,0.1"));
    EXPECT_TRUE(PrimaryText(kBuiltInPrimary).isEmpty());
}

TEST(PrimaryText, AFileNamingAPrimaryOpensWithItAndSavesItBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Scene scene = BuiltInScene();
    // The fractions .25 and .125 are exact in binary, so the expected text is certain.
    scene.metadata.primary = ScenePrimary::Paraboloid(936.25, 350, 812.125);
    const QString path = dir.filePath(QStringLiteral("own.png"));
    ASSERT_FALSE(SaveSceneFile(path, scene));
    const QImage written(path);
    EXPECT_EQ(written.text(QStringLiteral("Photonwalk-Primary")), QStringLiteral("paraboloid 936.25,350,812.125"));
    const SceneLoad load = LoadSceneFile(path);
    // Null when the load gave something other than a scene; the assertion stops the test before it
    // is used.
    const auto* loaded = std::get_if<LoadedScene>(&load);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->warnings.isEmpty());
    EXPECT_EQ(loaded->scene.metadata, scene.metadata);

    // The built-in scene writes no key: a file without one keeps the built-in rule.
    ASSERT_FALSE(SaveSceneFile(path, BuiltInScene()));
    EXPECT_TRUE(QImage(path).text(QStringLiteral("Photonwalk-Primary")).isNull());
}

TEST(PrimaryText, AFileNamingABrokenPrimaryOpensWithTheBuiltInRuleAndAWarning)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One value out of range, one with a number too few, one with an unknown word.
    const char* broken[] = {"sphere 100,350,0", "paraboloid 936,350", "mirror"};
    for (const char* value : broken) {
        SCOPED_TRACE(value);
        // The keys are set on the bare picture, since a Scene holds a primary already parsed and
        // could not carry these texts.
        QImage picture = BuiltInScene().picture;
        picture.setText(QStringLiteral("Photonwalk-Primary"), QString::fromUtf8(value));
        picture.setText(QStringLiteral("Photonwalk-Eyepiece"), QStringLiteral("336,95,385,95"));
        const QString path = dir.filePath(QStringLiteral("odd.png"));
        ASSERT_TRUE(picture.save(path, "png"));
        const SceneLoad load = LoadSceneFile(path);
        const auto* loaded = std::get_if<LoadedScene>(&load);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->scene.metadata.primary, kBuiltInPrimary);
        EXPECT_EQ(loaded->scene.metadata.eyepiece, (PixelRect{336, 95, 385, 95})) << "the other keys still read";
        // Asserted, not expected, because the next check indexes the first warning.
        ASSERT_EQ(loaded->warnings.size(), 1);
        EXPECT_TRUE(loaded->warnings[0].contains(QStringLiteral("「odd.png」の Photonwalk-Primary の値「") +
                                                 QString::fromUtf8(value) + QStringLiteral("」")))
            << loaded->warnings[0].toStdString();
    }
}
