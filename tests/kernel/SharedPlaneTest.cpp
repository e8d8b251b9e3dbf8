// A scene kept for a recorded step holds the plane as it was, sharing only the columns that did not change since.
#include "kernel/scene/SharedPlane.h"
#include "tests/support/TestPlane.h"

#include <gtest/gtest.h>
#include <memory>

TEST(SharedPlane, ACopyKeepsThePlaneAsItWasAndSharesOnlyTheUnchangedColumns)
{
    TestPlane plane = TestPlane::Telescope();
    const SharedPlane first = SharedPlane::Copy(plane.cells());
    const std::int32_t before = plane.cells()[600][300];
    // A baffle three columns wide, painted after the first copy.
    for (int x = 600; x < 603; ++x)
        plane.Set(x, 300, mcAbsorber);
    const SharedPlane second = SharedPlane::Copy(plane.cells(), &first);

    EXPECT_EQ(first.Plane()[600][300], before) << "the earlier copy keeps the plane as it was";
    EXPECT_EQ(second.Plane()[601][300], mcAbsorber);
    EXPECT_EQ(second.SharedColumns(first), kPlaneWidth - 3);
    EXPECT_EQ(SharedPlane::Copy(plane.cells()).SharedColumns(first), 0) << "without an earlier copy nothing is shared";
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y)
            ASSERT_EQ(second.Plane()[x][y], plane.cells()[x][y]) << x << "," << y;
    // A copy of a copy holds the same columns, and its pointers stay good after the source goes.
    auto gone = std::make_unique<SharedPlane>(SharedPlane::Copy(plane.cells(), &second));
    const SharedPlane kept = *gone;
    gone.reset();
    EXPECT_EQ(kept.SharedColumns(second), kPlaneWidth);
    EXPECT_EQ(kept.Plane()[602][300], mcAbsorber);
}

TEST(SharedPlane, OverAPlaneReadsItAsItIsNow)
{
    TestPlane plane;
    const SharedPlane over = SharedPlane::Over(plane.cells());
    plane.Set(10, 20, mcDiagonalMirror);
    EXPECT_EQ(over.Plane()[10][20], mcDiagonalMirror);
}

// A copy made from nothing holds every code of its plane, and a later copy's columns taken from it
// stay good once it is gone: they hold the block they are part of.
TEST(SharedPlane, AFirstCopyHoldsEveryCellAndItsSharedColumnsOutliveIt)
{
    TestPlane plane = TestPlane::Telescope();
    plane.Set(kPlaneWidth - 1, kPlaneHeight - 1, mcAbsorber); // the last cell of the last column
    auto first = std::make_unique<SharedPlane>(SharedPlane::Copy(plane.cells()));
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y)
            ASSERT_EQ(first->Plane()[x][y], plane.cells()[x][y]) << x << "," << y;
    plane.Set(10, 10, mcAbsorber);
    const SharedPlane second = SharedPlane::Copy(plane.cells(), first.get());
    ASSERT_EQ(second.SharedColumns(*first), kPlaneWidth - 1);
    first.reset(); // the sanitizers' build says so if this freed the shared columns
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y)
            ASSERT_EQ(second.Plane()[x][y], plane.cells()[x][y]) << x << "," << y;
}
