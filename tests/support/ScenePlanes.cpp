// Decoding scene pictures the way the window does, and comparing the planes that come out.
#include "tests/support/ScenePlanes.h"

#include "window/app/toolkit/TBitmap.h"
#include "window/scene/DecodeScene.h"
#include "window/scene/ScenePicture.h"
#include "window/scene/ScenePicture.h"
#include "tests/support/TestPlane.h"

namespace {

std::vector<std::int32_t> Flatten(ScenePlane plane)
{
    std::vector<std::int32_t> values;
    values.reserve(static_cast<std::size_t>(kPlaneWidth) * kPlaneHeight);
    for (int x = 0; x < kPlaneWidth; ++x)
        values.insert(values.end(), plane[x], plane[x] + kPlaneHeight);
    return values;
}

} // namespace

std::vector<std::int32_t> DecodedPlane(const QImage& picture)
{
    TBitmap bitmap;
    PutScenePicture(picture, bitmap);
    TestPlane plane;
    DecodeScene(bitmap, plane.cells());
    return Flatten(plane.cells());
}

std::vector<std::int32_t> BuiltInPlane()
{
    TBitmap bitmap;
    DrawTelescopeScene(bitmap);
    TestPlane plane;
    DecodeScene(bitmap, plane.cells());
    return Flatten(plane.cells());
}

std::string FirstDifference(const std::vector<std::int32_t>& expected, const std::vector<std::int32_t>& actual)
{
    if (expected.size() != actual.size())
        return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != actual[i])
            return "at (" + std::to_string(i / kPlaneHeight) + ", " + std::to_string(i % kPlaneHeight) + "): expected " +
                   std::to_string(expected[i]) + ", got " + std::to_string(actual[i]);
    return "";
}
