// The plane's storage and the allocation results.
#include "kernel/scene/ScenePlane.h"
#include "tests/support/FormFixture.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

// The caller owns the plane, which is one block of column pointers plus a separate block for each
// column, all given back with std::free.
TEST(AllocMatrix, MakesAZeroPlaneOfColumnBlocks)
{
    ScenePlane plane = nullptr;
    ASSERT_EQ(AllocMatrix(1000, 700, &plane), 0);
    ASSERT_NE(plane, nullptr);
    long nonZero = 0;
    for (int x = 0; x < 1000; ++x)
        for (int y = 0; y < 700; ++y)
            nonZero += plane[x][y] != 0;
    EXPECT_EQ(nonZero, 0);
    // The columns go first, because their addresses stand only in the pointer block that is freed
    // after them.
    for (int x = 0; x < 1000; ++x)
        std::free(plane[x]);
    std::free(plane);
}

#include <QProcess>

namespace {

struct ProbeRun {
    int code;
    QByteArray output;
};

// Runs the allocation in a child process, so that the memory limit does not bind the test process
// itself. The headroom is in bytes: 1 << 20 is 1 MiB.
ProbeRun RunAllocProbe(long headroom, int columns = 1000)
{
    QProcess probe;
    probe.start(QStringLiteral(PHOTONWALK_ALLOC_PROBE), {QString::number(headroom), QString::number(columns)});
    probe.waitForFinished(30000);
    // A crash gives -1, which differs from the 10 and 11 that the tests expect.
    return {probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1, probe.readAllStandardOutput()};
}

} // namespace

TEST(AllocMatrix, WhenAColumnCannotBeHadReportsAndGivesEverythingBack)
{
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit leaves";
    // 1 MiB above what the process holds: the pointer block fits, the 2.8 MB of columns do not.
    const ProbeRun run = RunAllocProbe(1 << 20);
    EXPECT_EQ(run.code, 11) << "2: plane not null, 3: memory kept";
    EXPECT_EQ(run.output, "Alloc Error  !!\n");
}

TEST(AllocMatrix, WithRoomToSpareMakesThePlaneQuietly)
{
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit leaves";
    // 64 MiB holds the 1000 * 700 * 4 bytes of the columns many times over.
    const ProbeRun run = RunAllocProbe(64 << 20);
    EXPECT_EQ(run.code, 10);
    EXPECT_TRUE(run.output.isEmpty());
}

TEST(AllocMatrix, WhenThePointerBlockCannotBeHadSaysNothing)
{
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit leaves";
    // 800 MB of column pointers under a limit 1 MiB above what the process holds.
    const ProbeRun run = RunAllocProbe(1 << 20, 100'000'000);
    // The same code as for a column that cannot be had, so the empty output is what tells the two
    // failures apart.
    EXPECT_EQ(run.code, 11);
    EXPECT_TRUE(run.output.isEmpty());
}
