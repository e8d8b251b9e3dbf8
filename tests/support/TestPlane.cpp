// Test planes: filled with free space, or the built-in telescope read from the codes the build wrote.
#include "tests/support/TestPlane.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

TestPlane::TestPlane()
{
    AllocMatrix(kPlaneWidth, kPlaneHeight, &cells_);
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y)
            cells_[x][y] = mcFree;
}

TestPlane::~TestPlane()
{
    if (!cells_)
        return;
    for (int x = 0; x < kPlaneWidth; ++x)
        std::free(cells_[x]);
    std::free(cells_);
}

TestPlane TestPlane::Telescope()
{
    std::vector<unsigned char> codes(static_cast<std::size_t>(kPlaneWidth) * kPlaneHeight);
    std::FILE* in = std::fopen(PHOTONWALK_TELESCOPE_CODES, "rb");
    const bool read = in && std::fread(codes.data(), 1, codes.size(), in) == codes.size();
    if (in)
        std::fclose(in);
    if (!read)
        throw std::runtime_error("cannot read " PHOTONWALK_TELESCOPE_CODES);
    TestPlane plane;
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y)
            plane.cells_[x][y] = codes[static_cast<std::size_t>(x) * kPlaneHeight + static_cast<std::size_t>(y)];
    return plane;
}
