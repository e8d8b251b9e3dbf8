// Saving scenes as PNG and their metadata: what is written opens again as the same plane and
// the same metadata; a refused or failed save leaves the old file as it was.
#include "document/scenefile/LoadScene.h"
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/SaveScene.h"
#include "tests/support/ScenePlanes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An unreadable file gives a marker text instead of empty bytes, so a file that has vanished does
// not compare equal to the bytes it held before.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot read)");
}

// Every plane value 0 .. 255 somewhere, so a save that rounds or maps colours shows.
Scene EveryValue()
{
    // Each value v gets a column 20 rows high, and the columns stand 3 pixels apart so that none
    // covers another. For v = 255 that is x = 100 + 765 = 865 and rows 500 to 519. Blue carries
    // the plane value; red and green get other values, here 0 and 127, so that a save which keeps
    // only the plane also shows.
    Scene scene = BuiltInScene();
    for (int v = 0; v < 256; ++v)
        for (int y = 500; y < 520; ++y)
            scene.picture.setPixel(100 + 3 * v % 800, y + 30 * (3 * v / 800), qRgb(255 - v, v / 2, v));
    // 999 and 699 are the last column and row of a 1000 by 700 picture, so these regions are the
    // largest that still lie inside it. The title holds characters outside Latin-1, which the text
    // in the PNG has to carry unharmed.
    scene.metadata = {QStringLiteral("バッフル 3 枚 (three baffles)"), PixelRect{0, 0, 999, 699}, Entrance{999, 0, 699}, {}};
    return scene;
}

} // namespace

TEST(SceneSave, SavingAndOpeningGivesTheSamePlaneAndMetadata)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* what;
        Scene scene;
    };
    const Case cases[] = {
        {"built-in", BuiltInScene()},
        {"every value, a Japanese title, regions at the picture's edges", EveryValue()},
        {"no metadata", Scene{BuiltInScene().picture, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name is the same for every case, so the second and third saves also replace an
        // existing file.
        const QString path = dir.filePath(QStringLiteral("scene.png"));
        // A save returns a refusal only when it fails; an empty result means the file was written.
        const auto refusal = SaveSceneFile(path, c.scene);
        ASSERT_FALSE(refusal) << refusal->Message().toStdString();
        const SceneLoad load = LoadSceneFile(path);
        // The load gives either a scene or a refusal. The text after the assertion is evaluated
        // only when there is no scene, so its std::get finds the refusal there.
        const auto* loaded = std::get_if<LoadedScene>(&load);
        ASSERT_NE(loaded, nullptr) << std::get<SceneRefusal>(load).Message().toStdString();
        // FirstDifference returns a description of the first mismatch, and empty text when the
        // planes agree, so a failure says where they part.
        EXPECT_EQ(FirstDifference(DecodedPlane(c.scene.picture), DecodedPlane(loaded->scene.picture)), "");
        EXPECT_EQ(loaded->scene.picture, c.scene.picture) << "green and red bytes too";
        // The title is part of the metadata compared next; comparing it alone first makes a
        // failure readable.
        EXPECT_EQ(loaded->scene.metadata.title.toStdString(), c.scene.metadata.title.toStdString());
        EXPECT_EQ(loaded->scene.metadata, c.scene.metadata);
        EXPECT_TRUE(loaded->warnings.isEmpty());
    }
}

TEST(SceneSave, TheBuiltInMetadataIsTheTubesEyepieceAndEntrance)
{
    const SceneMetadata metadata = BuiltInMetadata();
    EXPECT_EQ(metadata.title, QStringLiteral("Photonwalk"));
    EXPECT_EQ(metadata.eyepiece, kBuiltInEyepiece);
    EXPECT_EQ(metadata.entrance, kBuiltInEntrance);
    const auto texts = MetadataTexts(metadata);
    // One text each for the title, the eyepiece and the entrance, in that order; the checks below
    // rely on the positions.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].first, QStringLiteral("Photonwalk-Eyepiece"));
    // The order is left, top, right, bottom with both corners included: columns 336 to 385 of row
    // 95, 50 pixels in one row.
    EXPECT_EQ(texts[1].second, QStringLiteral("336,95,385,95"));
    EXPECT_EQ(texts[2].first, QStringLiteral("Photonwalk-Entrance"));
    // The order is x, top, bottom: column 198, rows 236 to 474, which makes 239 rows.
    EXPECT_EQ(texts[2].second, QStringLiteral("198,236,474"));
}

TEST(SceneSave, MetadataValuesOfTheWrongFormAreIgnoredWithAWarning)
{
    // An expected value left empty means that the text is ignored and must give a warning.
    struct Case {
        const char* eyepiece;
        const char* entrance;
        std::optional<PixelRect> expectedEyepiece;
        std::optional<Entrance> expectedEntrance;
    };
    // The first two rows are accepted: spaces around the numbers do no harm, and 999 and 699 are
    // still inside the picture. In each later row both values are wrong, one fault at a time.
    const Case cases[] = {
        {" 1, 2 ,3,4 ", "5 ,6, 7", PixelRect{1, 2, 3, 4}, Entrance{5, 6, 7}},
        {"0,0,999,699", "999,699,699", PixelRect{0, 0, 999, 699}, Entrance{999, 699, 699}},
        {"1,2,3", "5,6", {}, {}},             // too few
        {"1,2,3,4,5", "5,6,7,8", {}, {}},     // too many
        {"a,b,c,d", "x,236,474", {}, {}},     // not numbers
        {"1.5,2,3,4", "198,236.0,474", {}, {}},
        {"", "", {}, {}},
        {"10,20,5,30", "198,474,236", {}, {}}, // corners in the wrong order
        {"0,0,1000,10", "1000,236,474", {}, {}}, // outside the picture
        {"-1,0,10,10", "198,-1,474", {}, {}},
        {"0,0,10,700", "198,236,700", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.eyepiece) + " / " + c.entrance);
        QStringList warnings;
        const SceneMetadata m = ParseMetadata(QStringLiteral("t"), QString::fromUtf8(c.eyepiece),
                                              QString::fromUtf8(c.entrance), QStringLiteral("a.png"), warnings);
        EXPECT_EQ(m.title, QStringLiteral("t"));
        EXPECT_EQ(m.eyepiece, c.expectedEyepiece);
        EXPECT_EQ(m.entrance, c.expectedEntrance);
        // One warning for each ignored value: 0 for the first two rows and 2 for the others, such
        // as "1,2,3" with "5,6".
        const qsizetype expectedWarnings = (c.expectedEyepiece ? 0 : 1) + (c.expectedEntrance ? 0 : 1);
        ASSERT_EQ(warnings.size(), expectedWarnings);
        // The eyepiece is reported before the entrance, so its warning is the first one and the
        // entrance's is the last.
        if (!c.expectedEyepiece) {
            EXPECT_TRUE(warnings[0].contains(QStringLiteral("Photonwalk-Eyepiece value \"") + QString::fromUtf8(c.eyepiece) +
                                             QStringLiteral("\" of \"a.png\"")))
                << warnings[0].toStdString();
        }
        if (!c.expectedEntrance) {
            EXPECT_TRUE(warnings.back().contains(QStringLiteral("x,top,bottom"))) << warnings.back().toStdString();
        }
    }
    QStringList warnings;
    EXPECT_EQ(ParseMetadata({}, {}, {}, QStringLiteral("a.png"), warnings), SceneMetadata{});
    EXPECT_TRUE(warnings.isEmpty()) << "absent keys are no fault";
}

TEST(SceneSave, AFileWithBrokenMetadataStillOpensWithoutIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("odd.png"));
    // Written through the encoder with a title only, then given a broken eyepiece by hand.
    QImage picture = BuiltInScene().picture;
    // QImage writes these texts into the PNG itself, which gets a malformed value into the file
    // without going through SaveSceneFile.
    picture.setText(QStringLiteral("Title"), QStringLiteral("odd"));
    picture.setText(QStringLiteral("Photonwalk-Eyepiece"), QStringLiteral("336,95,385"));
    ASSERT_TRUE(picture.save(path, "png"));
    const SceneLoad load = LoadSceneFile(path);
    const auto* loaded = std::get_if<LoadedScene>(&load);
    ASSERT_NE(loaded, nullptr);
    // The broken eyepiece costs only itself: the title beside it is still read.
    EXPECT_EQ(loaded->scene.metadata, (SceneMetadata{QStringLiteral("odd"), {}, {}, {}}));
    ASSERT_EQ(loaded->warnings.size(), 1);
    EXPECT_TRUE(loaded->warnings[0].contains(QStringLiteral("「odd.png」の Photonwalk-Eyepiece の値「336,95,385」")))
        << loaded->warnings[0].toStdString();

    // Saved again, only the metadata that was read goes with it.
    const QString again = dir.filePath(QStringLiteral("again.png"));
    // The loaded scene must not carry the malformed text along, or the second load would warn
    // again.
    ASSERT_FALSE(SaveSceneFile(again, loaded->scene));
    const SceneLoad reload = LoadSceneFile(again);
    const auto* reloaded = std::get_if<LoadedScene>(&reload);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->scene.metadata, loaded->scene.metadata);
    EXPECT_TRUE(reloaded->warnings.isEmpty()) << reloaded->warnings.join(u'\n').toStdString();
    // Texts are handed over as metadata only. Keys left on the picture would be written by the
    // encoder at the next save, beside those made from the metadata.
    EXPECT_TRUE(reloaded->scene.picture.textKeys().isEmpty());
}

TEST(SceneSave, ARefusedOrFailedSaveLeavesTheOldFileAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kept.png"));
    // This save has to succeed, as its bytes are what the file is compared with at the end.
    ASSERT_FALSE(SaveSceneFile(path, BuiltInScene()));
    const QByteArray before = Contents(path);

    Scene wallInCorner = BuiltInScene();
    // Black is a wall, and (0, 699) is the bottom-left pixel of the 700 rows, which a scene must
    // keep free.
    wallInCorner.picture.setPixel(0, 699, qRgb(0, 0, 0));
    // 999 columns instead of 1000, with the full height, so the width alone is wrong.
    Scene small{BuiltInScene().picture.copy(0, 0, 999, 700), {}};
    struct Case {
        const char* what;
        QString path;
        Scene scene;
        SceneProblem problem;
    };
    // The first two scenes are refused for their content and aim at the kept file itself, so the
    // check must come before that file is touched. The last two scenes are good, but their targets
    // cannot be written.
    const Case cases[] = {
        {"bottom-left pixel a wall", path, wallInCorner, SceneProblem::BottomLeftNotFree},
        {"a column short", path, small, SceneProblem::WrongSize},
        {"into a folder that does not exist", dir.filePath(QStringLiteral("no/such/folder/scene.png")), BuiltInScene(),
         SceneProblem::CannotWrite},
        {"onto a folder", dir.path(), BuiltInScene(), SceneProblem::CannotWrite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto refusal = SaveSceneFile(c.path, c.scene);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->problem, c.problem) << refusal->Message().toStdString();
        EXPECT_FALSE(refusal->japanese.isEmpty());
        EXPECT_FALSE(refusal->english.isEmpty());
    }
    // Compared once after all the cases, so damage done by any of them shows here.
    EXPECT_EQ(Contents(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.png")}) << "no partial files";
}
