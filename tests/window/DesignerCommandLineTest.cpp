// --new-telescope and --save-scene: read with the rest of the command line, and the real program
// saving, rendering, reporting and studying the designed telescope.
#include "program/commandline/CommandLine.h"
#include "document/designer/DesignKeys.h"
#include "document/designer/Designer.h"
#include "document/scenefile/LoadScene.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ParseRefusal.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include "document/scenefile/PrimaryText.h"

#include <gtest/gtest.h>

namespace {

// Checks the designer's options on two levels: the first tests call ParseCommandLine directly and
// look into the variant it returns, the later ones start the program in a temporary folder and
// judge its exit code, its streams and the files it leaves. The expected scene is not stored
// anywhere; Designed works it out from the same keys, so a test compares two routes to one design.
// Files written by one run are read back by LoadSceneFile, or given to a second run, to show that
// nothing was lost in between.
const QString kKeys = QStringLiteral("aperture=150,focal-length=1200,primary=sphere,baffles=300:10");

// Both std::get calls throw std::bad_variant_access when the keys are refused or the design fails,
// so this is only for keys known to be good.
Scene Designed(const QString& keys)
{
    return std::get<DesignedTelescope>(DesignTelescope(std::get<TelescopeDesign>(ParseDesignKeys(keys)))).scene;
}

} // namespace

TEST(DesignerCommandLine, TheDesignedSceneGoesWithEveryMode)
{
    // The mode is what the whole set of options must come to, whatever order they stand in.
    struct Case {
        QStringList arguments;
        Invocation::Mode mode;
    };
    // Saving is the mode only when nothing else is asked for: with --render beside it the mode is
    // Render, and a report alone is a Render too.
    const Case cases[] = {
        {{"--new-telescope", kKeys}, Invocation::Window},
        {{"--new-telescope", kKeys, "--save-scene", "t.png"}, Invocation::SaveScene},
        {{"--save-scene", "t.png", "--new-telescope", kKeys, "--render", "out.png"}, Invocation::Render},
        {{"--new-telescope", kKeys, "--report", "-"}, Invocation::Render},
        {{"--new-telescope", kKeys, "--study", "--csv", "-"}, Invocation::Study},
    };
    const Scene expected = Designed(kKeys);
    for (const Case& c : cases) {
        const auto parsed = ParseCommandLine(c.arguments);
        // The other alternative is the refusal's text; the message after << is evaluated only when
        // the assertion fails, so the std::get there does not throw on success.
        ASSERT_TRUE(std::holds_alternative<Invocation>(parsed)) << std::get<QString>(parsed).toStdString();
        const Invocation& invocation = std::get<Invocation>(parsed);
        EXPECT_EQ(invocation.mode, c.mode) << c.arguments.join(' ').toStdString();
        // An assertion, not an expectation, because the next lines dereference the optional.
        ASSERT_TRUE(invocation.newScene);
        EXPECT_EQ(invocation.newScene->picture, expected.picture);
        EXPECT_EQ(invocation.newScene->metadata, expected.metadata);
        EXPECT_EQ(invocation.newSceneName, expected.metadata.title);
    }
    // The scene of a file, or the built-in one, can be saved too.
    const auto saved = ParseCommandLine({"--scene", "s.png", "--save-scene", "t.png"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(saved));
    EXPECT_EQ(std::get<Invocation>(saved).mode, Invocation::SaveScene);
    // The optional stays empty for a scene that comes from a file, which is how the two sources
    // are told apart.
    EXPECT_FALSE(std::get<Invocation>(saved).newScene);
}

TEST(DesignerCommandLine, BadDesignsAndMixesAreOneLineNamingTheTrouble)
{
    // Each pair holds the arguments and a piece of text the refusal must contain. A bad value is
    // named by itself (100 for the tube), a line break in the keys must appear as a backslash and
    // an n, and a start point with only --save-scene must lead to a mention of --render.
    const std::pair<QStringList, const char*> cases[] = {
        {{"--new-telescope", "aperture=200"}, "focal-length"},
        {{"--new-telescope", "aperture=200,focal-length=900,mirror=glass"}, "mirror"},
        {{"--new-telescope", "aperture=200,focal-length=900,tube=100"}, "100"},
        {{"--new-telescope", "aperture=200,focal-length=900", "--scene", "s.png", "--render", "a.png"}, "--scene"},
        {{"--new-telescope", "aperture=200,focal-length=900", "scene.png"}, "--scene"},
        {{"--new-telescope", "aperture=200,focal-length=900\nx"}, "\\n"},
        {{"--new-telescope", "aperture=200,focal-length=900", "--save-scene", "t.png", "--start", "200,300"}, "--render"},
    };
    for (const auto& [arguments, named] : cases)
        ExpectRefusedInOneLine(arguments, named);
}

TEST(DesignerCommandLineProgram, SavesTheDesignedSceneWholeOrNotAtAll)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ProgramRun run = RunProgram({"--new-telescope", kKeys, "--save-scene", "telescope.png"}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Scene expected = Designed(kKeys);
    // Reading the file back through the loader shows that it is a complete scene and not just a
    // picture.
    const SceneLoad load = LoadSceneFile(folder.filePath("telescope.png"));
    ASSERT_TRUE(std::holds_alternative<LoadedScene>(load));
    EXPECT_EQ(std::get<LoadedScene>(load).scene.picture, expected.picture);
    EXPECT_EQ(std::get<LoadedScene>(load).scene.metadata.eyepiece, expected.metadata.eyepiece);
    // The primary is read straight from the PNG's text entry, without the loader, so this holds
    // the written key and wording in place.
    EXPECT_EQ(QImageReader(folder.filePath("telescope.png")).text("Photonwalk-Primary"), PrimaryText(expected.metadata.primary));

    // Into a stream, the same bytes as into a file.
    const ProgramRun streamed = RunProgram({"--new-telescope", kKeys, "--save-scene", "/dev/stdout"}, folder.path());
    ASSERT_EQ(streamed.exitCode, 0) << streamed.err.toStdString();
    QFile file(folder.filePath("telescope.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Equality of the raw bytes also means that the program printed nothing else on standard
    // output.
    EXPECT_EQ(streamed.out, file.readAll());

    // A file that cannot be written: exit 1 naming it, nothing left behind; a folder or "-": exit 2.
    const ProgramRun missing = RunProgram({"--new-telescope", kKeys, "--save-scene", "missing/t.png"}, folder.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("t.png")) << missing.err.toStdString();
    for (const char* refused : {".", "-"}) {
        const ProgramRun run2 = RunProgram({"--new-telescope", kKeys, "--save-scene", refused}, folder.path());
        EXPECT_EQ(run2.exitCode, 2) << refused;
        // With the trailing line break trimmed, no break left means the message is at most one
        // line.
        EXPECT_EQ(run2.err.trimmed().count('\n'), 0) << run2.err.toStdString();
    }
    // Two outputs with one name would overwrite each other, so the run is refused as a usage error
    // before either is written.
    const ProgramRun same = RunProgram({"--new-telescope", kKeys, "--save-scene", "x.png", "--render", "x.png"}, folder.path());
    EXPECT_EQ(same.exitCode, 2) << same.err.toStdString();
    const ProgramRun bad = RunProgram({"--new-telescope", "aperture=200,focal-length=0", "--save-scene", "y.png"}, folder.path());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains("--new-telescope")) << bad.err.toStdString();
    // Hidden files are listed too, so a temporary file left by a failed save would show here. The
    // list covers all the runs above: x.png and y.png must be missing as well.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"telescope.png"});
}

TEST(DesignerCommandLineProgram, RenderReportAndStudyUseTheDesignedScene)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Scene expected = Designed(kKeys);
    // The designed scene must name both places, since dereferencing an empty optional is
    // undefined.
    const PixelRect eyepiece = *expected.metadata.eyepiece;
    const Entrance entrance = *expected.metadata.entrance;
    // One run gives three outputs; the report goes to standard output, so that stream must hold
    // JSON and nothing else.
    const ProgramRun run = RunProgram({"--new-telescope", kKeys, "--render", "out.png", "--report", "-", "--save-scene", "s.png"}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(report["scene"].toString(), expected.metadata.title);
    const QJsonArray e = report["eyepiece"].toArray();
    EXPECT_EQ(e, (QJsonArray{eyepiece.left, eyepiece.top, eyepiece.right, eyepiece.bottom}));
    // With no rays drawn the picture shows the scene's walls and mirrors (free space is the window's own colour).
    const QImage rendered = QImage(folder.filePath("out.png")).convertToFormat(QImage::Format_RGB32);
    // The sizes must agree before the loops below read both pictures at the same coordinates.
    ASSERT_EQ(rendered.size(), expected.picture.size());
    int differing = 0, drawn = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 1000; ++x)
            if (qBlue(expected.picture.pixel(x, y)) != 255) {
                // Only pixels whose blue is not 255 are compared, which leaves out the free space
                // that the two pictures colour differently.
                ++drawn;
                differing += rendered.pixel(x, y) != expected.picture.pixel(x, y);
            }
    // Without this, a picture with nothing drawn would pass the next check with zero differences.
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(QFile::exists(folder.filePath("s.png")));

    // One ray per row of the designed entrance.
    const ProgramRun study =
        RunProgram({"--study", "--new-telescope", kKeys, "--angles", "0:0:1", "--csv", "-", "--save-scene", "studied.png"}, folder.path());
    ASSERT_EQ(study.exitCode, 0) << study.err.toStdString();
    const SceneLoad studied = LoadSceneFile(folder.filePath("studied.png"));
    ASSERT_TRUE(std::holds_alternative<LoadedScene>(studied));
    EXPECT_EQ(std::get<LoadedScene>(studied).scene.picture, expected.picture);
    const QList<QByteArray> lines = study.out.trimmed().split('\n');
    // A heading and the single angle asked for.
    ASSERT_EQ(lines.size(), 2) << study.out.toStdString();
    // Both end rows count, hence the + 1: rows 300 to 320 would give 21 rays. A missing field
    // reads as 0 and fails instead of crashing.
    EXPECT_EQ(lines[1].split(',').value(1).toInt(), entrance.bottom - entrance.top + 1) << lines[1].toStdString();
}

TEST(DesignerCommandLineProgram, TheReportGivesTheDesignsFiguresBesideTheRest)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString keys = QStringLiteral("aperture=200,focal-length=1000,diagonal=30");
    const DesignedTelescope t = std::get<DesignedTelescope>(DesignTelescope(std::get<TelescopeDesign>(ParseDesignKeys(keys))));
    const ProgramRun run = RunProgram({"--lang", "en", "--new-telescope", keys, "--save-scene", "s.png", "--starlight", "0", "--report", "-"},
                                      folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonObject report = QJsonDocument::fromJson(run.out).object();
    // take removes the design from the report, so that what remains can be compared with a plain
    // scene's report at the end.
    const QJsonObject design = report.take(QStringLiteral("design")).toObject();
    // 200/1000, L = 180: N = 5, obstruction 0.15 and 0.0225, offset 30 / 20 = 1.5 mm; the diagonal
    // lights no field ((30 * 1000 - 180 * 200) < 0), the drawtube 21.0 mm; a paraboloid's wavefront is perfect.
    const std::pair<const char*, double> figures[] = {
        {"aperture_mm", 200}, {"focal_length_mm", 1000}, {"focal_ratio", 5}, {"diagonal_mm", 30},
        {"fully_lit_field_mm", 0}, {"obstruction_by_diameter", 0.15}, {"obstruction_by_area", 0.0225},
        {"diagonal_offset_mm", 1.5}, {"wavefront_pv_waves", 0}, {"wavefront_rms_waves", 0}, {"strehl", 1}};
    // A missing key reads as -1, which no figure here equals; the default of 0 would let the zero
    // figures pass unseen. The lit field is 0 because 30 * 1000 = 30000 is less than 180 * 200 =
    // 36000.
    for (const auto& [key, value] : figures)
        EXPECT_NEAR(design[QLatin1String(key)].toDouble(-1), value, 1e-12) << key;
    EXPECT_EQ(design["field_limited_by"].toString(), "diagonal");
    EXPECT_EQ(design["focus_px"].toArray(), (QJsonArray{t.layout.focuserX, t.layout.focalRow}));
    const QJsonArray warnings = design["warnings"].toArray();
    // Exactly one warning, checked first because the next lines index the array.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0]["code"].toString(), "diagonal-undersized");
    EXPECT_TRUE(warnings[0]["text"].toString().startsWith("A diagonal of 30.0 mm")) << warnings[0]["text"].toString().toStdString();

    // The rest is the report of the same scene opened from its file, but for the scene's name.
    const ProgramRun fromFile = RunProgram({"--scene", "s.png", "--starlight", "0", "--report", "-"}, folder.path());
    // This run gives no --lang, so the equality below also requires the rest of the report to be
    // the same without it.
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
    QJsonObject plain = QJsonDocument::fromJson(fromFile.out).object();
    EXPECT_FALSE(plain.contains("design")) << "a scene file is no design";
    // The names differ by nature, the design's title against the opened file's, so they are
    // dropped on both sides.
    report.remove("scene");
    plain.remove("scene");
    EXPECT_EQ(report, plain);
    // Two reports without actions would be equal too; this shows that there were rays to compare.
    EXPECT_GT(report["actions"].toArray().size(), 0);
}
