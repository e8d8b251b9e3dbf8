// Fates of marched rays on small fixture planes: each kind of end, the edges, the caps, and the
// eyepiece rectangle's edge pixels.
#include "kernel/trace/RayFate.h"
#include "tests/support/TestPlane.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// GoogleTest finds this printer by argument-dependent lookup, so it stays outside the unnamed
// namespace below; a failed comparison then shows the fate in words.
void PrintTo(const RayFate& f, std::ostream* out)
{
    // The kind's numeric value is the index, so this order has to follow FateKind, and a new kind
    // needs a name here or the lookup runs past the array.
    static const char* const kinds[] = {"eyepiece", "absorbed", "left", "abandoned"};
    *out << kinds[static_cast<int>(f.kind)] << " at (" << f.end.x << ", " << f.end.y << ") edge "
         << static_cast<int>(f.edge) << " cap " << static_cast<int>(f.cap);
}

namespace {

struct Pixel {
    int x, y;
    std::int32_t code;
};

struct FateCase {
    const char* name;
    std::vector<Pixel> pixels;
    double x, y, dx, dy;
    std::optional<PixelRect> eyepiece;
    RayFate fate;
};

// One row high, with both end columns included: the cases below end in the eyepiece at 336 and
// 385, but on plain wall at 335 and 386.
constexpr PixelRect kCover{336, 95, 385, 95};

// Fields not named in these helpers keep their defaults, so an abandoned fate gives no end pixel
// and an absorbed one no edge.
RayFate Eyepiece(int x, int y) { return {.kind = FateKind::Eyepiece, .end = {x, y}}; }
RayFate Wall(int x, int y) { return {.kind = FateKind::Absorbed, .end = {x, y}}; }
RayFate Left(int x, int y, PictureEdge edge) { return {.kind = FateKind::LeftPicture, .end = {x, y}, .edge = edge}; }
RayFate Abandoned(MarchCap cap) { return {.kind = FateKind::Abandoned, .cap = cap}; }

// The wall runs six pixels past kCover on the left and five on the right, so a ray can meet the
// same wall just outside the rectangle.
std::vector<Pixel> CoverRow()
{
    std::vector<Pixel> row;
    for (int x = 330; x <= 390; ++x)
        row.push_back({x, 95, mcAbsorber});
    return row;
}

// Horizontal mirrors along row 300 from x = 501, as many as `count`.
std::vector<Pixel> MirrorRun(int count)
{
    std::vector<Pixel> run;
    for (int i = 0; i < count; ++i)
        run.push_back({501 + i, 300, mcHorizontalMirror});
    return run;
}

// A ray going down from row 200.5 reaches 300.5 after 100 unit steps, turns there and climbs back
// in column 360.
std::vector<Pixel> WithMirrorBelow(std::vector<Pixel> pixels)
{
    pixels.push_back({360, 300, mcHorizontalMirror});
    return pixels;
}

} // namespace

TEST(RayFate, EachKindOfEndOnFixturePlanes)
{
    // Both coordinates can leave on one step: (0.5, 0.5) plus (-1.5, -1.5) is (-1, -1), and the
    // side edge wins over the top. Going up from 0.5, the first step gives -0.5, still row 0, and
    // the second gives -1.5, which is row -1.
    const FateCase cases[] = {
        {"up into the cover, first pixel of the rectangle", CoverRow(), 336.5, 200.5, 0, -1, kCover, Eyepiece(336, 95)},
        {"up into the cover, last pixel of the rectangle", CoverRow(), 385.5, 200.5, 0, -1, kCover, Eyepiece(385, 95)},
        {"the wall just left of the rectangle", CoverRow(), 335.5, 200.5, 0, -1, kCover, Wall(335, 95)},
        {"the wall just right of the rectangle", CoverRow(), 386.5, 200.5, 0, -1, kCover, Wall(386, 95)},
        {"the cover, but the scene has no eyepiece", CoverRow(), 360.5, 200.5, 0, -1, std::nullopt, Wall(360, 95)},
        {"through a free rectangle without ending there", {}, 360.5, 200.5, 0, -1, kCover, Left(360, -1, PictureEdge::Top)},
        {"off the top", {}, 10.5, 0.5, 0, -1, kCover, Left(10, -1, PictureEdge::Top)},
        {"off the bottom", {}, 10.5, 699.5, 0, 1, kCover, Left(10, 700, PictureEdge::Bottom)},
        {"off the left", {}, 0.5, 10.5, -1, 0, kCover, Left(-1, 10, PictureEdge::Left)},
        {"off the right", {}, 999.5, 10.5, 1, 0, kCover, Left(1000, 10, PictureEdge::Right)},
        {"across the top-left corner: the left edge", {}, 0.5, 0.5, -1.5, -1.5, kCover, Left(-1, -1, PictureEdge::Left)},
        {"across the bottom-right corner: the right edge", {}, 999.5, 699.5, 1, 1, kCover, Left(1000, 700, PictureEdge::Right)},
        {"down onto a horizontal mirror, back up into the cover", WithMirrorBelow(CoverRow()), 360.5, 200.5, 0, 1, kCover,
         Eyepiece(360, 95)},
        {"a zero step: the step cap", {}, 100.5, 100.5, 0, 0, kCover, Abandoned(MarchCap::Step)},
        {"50 mirrors: the vertex cap", MirrorRun(50), 500.5, 300.5, 1, 0, kCover, Abandoned(MarchCap::Vertex)},
    };
    for (const FateCase& c : cases) {
        TestPlane plane;
        for (const Pixel& p : c.pixels)
            plane.Set(p.x, p.y, p.code);
        RayPath path;
        // No fixture here has a concave pixel, so the choice of primary does not affect the fates.
        const MarchResult ray = MarchRay(plane.cells(), kBuiltInPrimary, c.x, c.y, c.dx, c.dy, kSecondaryVertexCap, path);
        EXPECT_EQ(FateOf(ray, LastVertex(ray, path), c.eyepiece), c.fate) << c.name;
    }
}

TEST(RayFate, AbandonedOnAStepInsideTheRectangleStaysAbandoned)
{
    // 50 mirrors along row 95 inside the rectangle, then a wall in it: the 50th mirror passes the
    // vertex cap, and the ray is given up on the step onto the wall.
    TestPlane plane;
    for (int x = 337; x <= 386; ++x)
        plane.Set(x, 95, mcHorizontalMirror);
    // This is the pixel right after the 50th mirror and lies inside the rectangle, so looking at
    // it before the cap would give an eyepiece fate.
    plane.Set(387, 95, mcAbsorber);
    RayPath path;
    const MarchResult ray = MarchRay(plane.cells(), kBuiltInPrimary, 336.5, 95.5, 1, 0, kSecondaryVertexCap, path);
    ASSERT_EQ(ray.end, RayEnd::VertexCapPassed);
    EXPECT_EQ(FateOf(ray, LastVertex(ray, path), PixelRect{336, 95, 390, 95}), Abandoned(MarchCap::Vertex));
}
