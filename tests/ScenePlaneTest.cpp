// The plane's storage and the allocation results.
#include "scene/ScenePlane.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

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
    for (int x = 0; x < 1000; ++x)
        std::free(plane[x]);
    std::free(plane);
}
