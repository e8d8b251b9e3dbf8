// Painting a rectangle of a material: exactly its pixels change, in picture and plane alike,
// and what it replaced puts them back.
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/Materials.h"
#include "document/scenefile/PaintMaterial.h"
#include "tests/support/TestPlane.h"

#include <gtest/gtest.h>

namespace {

// A frozen copy of picture and plane, compared before and after a paint. The plane is flattened
// column by column, so the cell at (2, 5) sits at index 2 * kPlaneHeight + 5; At and Take must
// keep to that same order.
struct Snapshot {
    QImage picture;
    std::vector<std::int32_t> plane;
    std::int32_t At(int x, int y) const { return plane[static_cast<std::size_t>(x * kPlaneHeight + y)]; }
};

Snapshot Take(const QImage& picture, ScenePlane plane)
{
    // A deep copy, so painting the live picture later cannot alter the snapshot.
    Snapshot s{picture.copy(), {}};
    // Each plane[x] points at a column of kPlaneHeight cells, copied by value in rising x.
    for (int x = 0; x < kPlaneWidth; ++x)
        s.plane.insert(s.plane.end(), plane[x], plane[x] + kPlaneHeight);
    return s;
}

} // namespace

TEST(Materials, TheTableHoldsEveryMaterialOnceWithItsCodeAsBlueByte)
{
    // The blue byte must give back the code because the plane holds the blue of each picture
    // pixel: the flat mirror's qRgb(230, 150, 10) therefore stands for code 10.
    for (const std::int32_t code : {mcAbsorber, mcFree, mcHorizontalMirror, mcConcaveMirror, mcDiagonalMirror}) {
        const Material* m = MaterialOf(code);
        ASSERT_NE(m, nullptr) << code;
        EXPECT_EQ(qBlue(m->Colour()), code);
    }
    // A value between the known codes finds no material; it is not rounded to a neighbour.
    EXPECT_EQ(MaterialOf(64), nullptr);
    // The built-in colours, and a flat mirror that does not look like free space or a wall.
    EXPECT_EQ(MaterialOf(mcConcaveMirror)->Colour(), qRgb(128, 128, 128));
    EXPECT_EQ(MaterialOf(mcDiagonalMirror)->Colour(), qRgb(192, 192, 192));
    EXPECT_EQ(MaterialOf(mcHorizontalMirror)->Colour(), qRgb(230, 150, 10));
    EXPECT_STREQ(MaterialOf(mcHorizontalMirror)->japanese, "平面鏡");
}

TEST(PaintMaterial, ARectangleChangesExactlyItsPixelsAndRestoringPutsThemBack)
{
    struct Case {
        const char* what;
        PixelRect asked;
        PixelRect painted; // inside the picture
        std::int32_t material;
    };
    // Both corners are inclusive: 500..502 by 236..300 is 3 * 65 = 195 pixels. Clipping {990, 690,
    // 1200, 900} leaves columns 990..999 and rows 690..699, and {-5, -5, 3, 2} leaves 4 * 3 = 12
    // pixels.
    const Case cases[] = {
        {"a baffle across the tube", {500, 236, 502, 300}, {500, 236, 502, 300}, mcAbsorber},
        {"corners given the other way round", {502, 300, 500, 236}, {500, 236, 502, 300}, mcHorizontalMirror},
        {"one pixel", {0, 0, 0, 0}, {0, 0, 0, 0}, mcConcaveMirror},
        {"clipped at the bottom right", {990, 690, 1200, 900}, {990, 690, 999, 699}, mcDiagonalMirror},
        {"clipped at the top left", {-5, -5, 3, 2}, {0, 0, 3, 2}, mcAbsorber},
        {"the mirror block cleared", {938, 258, 953, 460}, {938, 258, 953, 460}, mcFree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage picture = BuiltInScene().picture;
        TestPlane plane;
        // The plane must be derived from the picture before the first snapshot, since the loop
        // below compares the two at every pixel, painted or not.
        FillPlane(picture, plane.cells());
        const Snapshot before = Take(picture, plane.cells());
        const Material& m = *MaterialOf(c.material);

        const ReplacedPixels replaced = PaintMaterial(picture, plane.cells(), c.asked, m);
        // The record carries the ordered, clipped rectangle, not the one asked for.
        EXPECT_EQ(replaced.rect, c.painted);
        const Snapshot after = Take(picture, plane.cells());
        int changed = 0;
        for (int y = 0; y < kPlaneHeight; ++y)
            for (int x = 0; x < kPlaneWidth; ++x) {
                const QRgb pixel = after.picture.pixel(x, y);
                EXPECT_EQ(after.At(x, y), qBlue(pixel)) << "plane and picture out of step at " << x << ", " << y;
                if (c.painted.Contains(x, y)) {
                    EXPECT_EQ(pixel, m.Colour()) << x << ", " << y;
                } else if (pixel != before.picture.pixel(x, y) || after.At(x, y) != before.At(x, y)) {
                    ++changed;
                }
            }
        EXPECT_EQ(changed, 0) << "pixels outside the rectangle changed";

        RestorePixels(picture, plane.cells(), replaced);
        const Snapshot restored = Take(picture, plane.cells());
        EXPECT_EQ(restored.picture, before.picture);
        EXPECT_EQ(restored.plane, before.plane);
    }
}

TEST(PaintMaterial, ARectangleWhollyOutsideThePicturePaintsNothing)
{
    QImage picture = BuiltInScene().picture;
    TestPlane plane;
    FillPlane(picture, plane.cells());
    const Snapshot before = Take(picture, plane.cells());
    // Column 1000 is one past the last, 999, so the rectangle misses the picture although its rows
    // lie inside.
    const ReplacedPixels replaced = PaintMaterial(picture, plane.cells(), {1000, 10, 1100, 20}, kMaterials[0]);
    EXPECT_TRUE(replaced.Empty());
    // Restoring an empty record must be accepted and change nothing.
    RestorePixels(picture, plane.cells(), replaced);
    const Snapshot after = Take(picture, plane.cells());
    EXPECT_EQ(after.picture, before.picture);
    EXPECT_EQ(after.plane, before.plane);
}

TEST(PaintMaterial, RestoringInReverseOrderUndoesOverlappingPaints)
{
    QImage picture = BuiltInScene().picture;
    TestPlane plane;
    FillPlane(picture, plane.cells());
    const Snapshot before = Take(picture, plane.cells());
    // The rectangles share columns 350..400 and rows 300..400, so there the second record holds
    // the flat mirror the first paint left, not the original pixels.
    const ReplacedPixels first = PaintMaterial(picture, plane.cells(), {300, 200, 400, 400}, *MaterialOf(mcHorizontalMirror));
    const ReplacedPixels second = PaintMaterial(picture, plane.cells(), {350, 300, 450, 500}, *MaterialOf(mcAbsorber));
    // The latest paint goes back first. In the other order the second record would put the flat
    // mirror back into the shared area after the original had been restored.
    RestorePixels(picture, plane.cells(), second);
    RestorePixels(picture, plane.cells(), first);
    const Snapshot after = Take(picture, plane.cells());
    EXPECT_EQ(after.picture, before.picture);
    EXPECT_EQ(after.plane, before.plane);
}
