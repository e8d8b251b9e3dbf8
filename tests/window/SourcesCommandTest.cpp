// photonwalk --study --sources as a user runs it: the real program's sources CSV beside the study's,
// on standard output or into a FIFO, its refusals, and a sources file that cannot be written.
#include "document/scenefile/SaveScene.h"
#include "document/scenefile/BuiltInScene.h"
#include "kernel/study/SourcesCsv.h"
#include "kernel/study/StrayLightStudy.h"
#include "kernel/study/StudyCsv.h"
#include "tests/support/ParseRefusal.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPlane.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numbers>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test runs the program as a separate process and holds its exit code, output streams and
// files against the kernel's own result. The expected text comes from running the same study
// inside the test on the built-in telescope, so the comparisons are byte for byte and no reference
// file is kept. The angles given to the kernel must therefore be the ones the command line's range
// expands to. The remaining tests check what is left behind: a FIFO still in place, a refusal, or
// a failed write that spares the study's CSV.
struct Expected {
    std::string study, sources;
};

// Angles are in degrees. One run gives both texts: RunStudy fills `sources` through the pointer
// while it returns the rows, so SourcesCsv may only be called after it.
Expected ExpectedCsvs(std::vector<double> angles)
{
    const TestPlane telescope = TestPlane::Telescope();
    const MaterialBytes bytes(telescope.cells());
    WallSources sources;
    const auto rows = RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance}, angles, {.sources = &sources});
    return {StudyCsv(rows), SourcesCsv(sources)};
}

// A file that cannot be opened reads as empty, so a missing output shows up as a failed comparison
// with the expected text.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SourcesCommand, WritesTheSourcesBesideTheStudyToAFileOrStandardOutput)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Expected expected = ExpectedCsvs({-1, 0, 1});
    // Guards the comparisons below: a header with hardly any pixels under it would prove little.
    ASSERT_GT(std::count(expected.sources.begin(), expected.sources.end(), '\n'), 10);

    const QString sources = dir.filePath(QStringLiteral("sources.csv"));
    // The range reads first:last:step, so -1:1:1 is the angles -1, 0 and 1 given to ExpectedCsvs
    // above.
    const ProgramRun toFile = RunProgram({"--study", "--angles", "-1:1:1", "--csv", "-", "--sources", sources});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err.toStdString();
    EXPECT_EQ(toFile.out.toStdString(), expected.study);
    EXPECT_EQ(Contents(sources).toStdString(), expected.sources);
    EXPECT_TRUE(toFile.err.isEmpty()) << toFile.err.toStdString();

    const QString study = dir.filePath(QStringLiteral("study.csv"));
    // The destinations are swapped, so each CSV is tried once on standard output and once in a
    // file.
    const ProgramRun toOut = RunProgram({"--study", "--angles", "-1:1:1", "--threads", "3", "--sources", "-", "--csv", study});
    ASSERT_EQ(toOut.exitCode, 0) << toOut.err.toStdString();
    EXPECT_EQ(toOut.out.toStdString(), expected.sources) << "the same whatever the threads";
    EXPECT_EQ(Contents(study).toStdString(), expected.study);
}

// A scene that names the eyepiece's cone gains the accepted_share column, the kernel's for that cone.
TEST(SourcesCommand, ASceneWithAConeWritesTheAcceptedShares)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Scene scene = BuiltInScene();
    scene.metadata.acceptanceDeg = 10;
    const QString file = dir.filePath(QStringLiteral("cone.png"));
    // A true result is a failure to save.
    ASSERT_FALSE(SaveSceneFile(file, scene));
    const ProgramRun run = RunProgram({"--study", "--scene", file, "--angles", "-1:1:1", "--csv", dir.filePath("study.csv"), "--sources", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const TestPlane telescope = TestPlane::Telescope();
    const MaterialBytes bytes(telescope.cells());
    WallSources sources;
    const std::vector<double> angles = {-1, 0, 1};
    // The scene holds the cone in degrees but the kernel takes radians: 10° is about 0.1745.
    RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance, {}, 10 * std::numbers::pi / 180}, angles, {.sources = &sources});
    EXPECT_TRUE(run.out.startsWith("x,y,share,accepted_share\n")) << run.out.left(80).toStdString();
    EXPECT_EQ(run.out.toStdString(), SourcesCsv(sources, true));
}

TEST(SourcesCommand, AFifoIsWrittenIntoNotReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("sources"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The reader must be open before the program starts, or the program's open for writing would
    // wait for one. O_NONBLOCK lets this open return although nobody writes yet.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // One angle's sources fit in the pipe.
    const ProgramRun run = RunProgram({"--study", "--angles", "0:0:1", "--csv", dir.filePath("study.csv"), "--sources", fifo});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QByteArray read(65536, '\0');
    // The program has ended, so what it wrote is already waiting in the pipe. A failed read gives
    // -1, which is clamped to an empty text and fails the comparison.
    read.resize(std::max<ssize_t>(0, ::read(reader, read.data(), read.size())));
    ::close(reader);
    EXPECT_EQ(read.toStdString(), ExpectedCsvs({0}).sources);
    struct stat status{};
    // lstat looks at the path itself, so a link put in the FIFO's place would not pass for it.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "still the FIFO";
}

TEST(SourcesCommand, RefusedWithoutTheStudyOrWithBothOnStandardOutput)
{
    ExpectRefusedInOneLine({"--sources", "s.csv"}, "--sources");
    ExpectRefusedInOneLine({"--render", "a.png", "--sources", "s.csv"}, "--study");
    ExpectRefusedInOneLine({"--study", "--csv", "-", "--sources", "-"}, "--sources");
    ExpectRefusedInOneLine({"--study", "--csv", "a.csv", "--sources", "s.csv", "--sources", "t.csv"}, "--sources");
}

TEST(SourcesCommand, ASourcesFileThatCannotBeWrittenLeavesNoneAndSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString study = dir.filePath(QStringLiteral("study.csv"));
    // The folder "missing" is never made, so the file cannot be created even by root, whom
    // permissions alone would not stop.
    const QString sources = dir.filePath(QStringLiteral("missing/sources.csv"));
    const ProgramRun run = RunProgram({"--study", "--angles", "0:0:1", "--csv", study, "--sources", sources});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(sources) && run.err.contains("--sources")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(sources));
    EXPECT_EQ(Contents(study).toStdString(), ExpectedCsvs({0}).study) << "the study's own CSV, written first, stays";
}
