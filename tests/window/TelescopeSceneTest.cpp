// The built-in telescope, pixel for pixel, and the plane decoded from it.
#include "window/app/toolkit/TBitmap.h"
#include "window/scene/DecodeScene.h"
#include "kernel/scene/ScenePlane.h"
#include "window/scene/ScenePicture.h"

#include <QImage>
#include <gtest/gtest.h>
#include <map>

namespace {

// Checks the built-in telescope picture against fixed pixel counts, coordinates and rules,
// together with the plane of material codes decoded from it. The suite set-up draws the picture
// once, decodes a second drawing of it into the plane, and leaves both in static members that the
// tests only read. The tests go from totals over the full area, through single pixels at the edges
// of parts, to the white border and the exact slope of the diagonal mirror.
class TelescopeScene : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        picture = new TBitmap;
        DrawTelescopeScene(*picture);
        AllocMatrix(kPlaneWidth, kPlaneHeight, &plane);
        // Decoding a copy: decoding must not change what the picture shows.
        TBitmap copy;
        DrawTelescopeScene(copy);
        DecodeScene(copy, plane);
    }
    static void TearDownTestSuite()
    {
        // Each column is a block of its own, reached only through the outer array, so the columns
        // must be freed before the array that holds their addresses.
        for (int x = 0; x < kPlaneWidth; ++x)
            std::free(plane[x]);
        std::free(plane);
        plane = nullptr;
        delete picture;
    }
    // QImage::pixel puts alpha in the top byte, so an opaque white reads 0xFFFFFFFF. The mask
    // drops it, which lets the result compare equal to the constants below.
    static QRgb At(int x, int y) { return picture->Image().pixel(x, y) & 0xFFFFFF; }

    static TBitmap* picture;
    static ScenePlane plane;
};

TBitmap* TelescopeScene::picture = nullptr;
ScenePlane TelescopeScene::plane = nullptr;

constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000, kGrey = 0x808080, kSilver = 0xC0C0C0;

} // namespace

TEST_F(TelescopeScene, IsATwentyFourBitPictureOfFourColoursInTheirCounts)
{
    EXPECT_EQ(picture->PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(picture->Width(), 1000);
    EXPECT_EQ(picture->Height(), 700);
    std::map<QRgb, long> colours;
    std::map<int, long> codes;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 1000; ++x) {
            ++colours[At(x, y)];
            // The plane is indexed column first, the reverse of the row-by-row scan.
            ++codes[plane[x][y]];
        }
    // The four counts add up to 700000, which is 1000 x 700, so no pixel is left for a fifth
    // colour. The 345 silver ones are the 69 diagonal rows of five pixels each.
    EXPECT_EQ(colours, (std::map<QRgb, long>{{kBlack, 8535}, {kGrey, 594}, {kSilver, 345}, {kWhite, 690526}}));
    EXPECT_EQ(codes, (std::map<int, long>{{mcAbsorber, 8535}, {mcConcaveMirror, 594}, {mcDiagonalMirror, 345},
                                          {mcFree, 690526}}));
}

TEST_F(TelescopeScene, SinglePixelsAtTheEdgesOfEveryPart)
{
    struct Case {
        const char* where;
        int x, y;
        QRgb colour;
    };
    const Case cases[] = {
        {"drawtube step, left, white exception", 321, 147, kWhite},
        {"drawtube step, left, next to it", 322, 147, kBlack},
        {"drawtube step, right, white exception", 386, 149, kWhite},
        {"drawtube step, right, next to it", 387, 149, kBlack},
        {"primary row 260, grey start", 938, 260, kGrey},
        {"primary row 260, black start", 940, 260, kBlack},
        {"primary row 259, free before the block", 938, 259, kWhite},
        {"primary row 458, grey", 938, 458, kGrey},
        {"primary row 458, black", 939, 458, kBlack},
        {"primary row 459, black", 938, 459, kBlack},
        {"primary face, middle", 940, 350, kGrey},
        {"primary block behind the face", 941, 350, kBlack},
        {"silver face, top end", 331, 324, kSilver},
        {"silver face, bottom end", 403, 392, kSilver},
        {"black back, top row", 330, 324, kBlack},
        {"beyond the silver face", 404, 392, kWhite},
        {"lower cap", 404, 394, kBlack},
        {"axis row: black back ends", 356, 350, kBlack},
        {"axis row: silver starts", 357, 350, kSilver},
        {"axis row: silver ends", 361, 350, kSilver},
        {"axis row: free after the face", 362, 350, kWhite},
        {"top cover", 360, 94, kBlack},
        {"inside the narrow drawtube", 360, 96, kWhite},
        {"open end, left of the wall", 197, 233, kWhite},
        {"upper wall starts", 198, 233, kBlack},
        {"opening under the drawtube, left edge", 324, 233, kWhite},
        {"opening under the drawtube, right edge", 397, 233, kWhite},
        {"closed end wall", 953, 477, kBlack},
        {"below the tube", 360, 605, kWhite},
        {"top-left corner", 0, 0, kWhite},
        {"bottom-right corner", 999, 699, kWhite},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(c.x, c.y), c.colour) << c.where << " (" << c.x << ", " << c.y << ")";
        // The material codes equal the low byte of their colour, and one byte is enough because
        // all four colours have equal channels: grey 0x808080 must decode to 0x80.
        EXPECT_EQ(static_cast<QRgb>(plane[c.x][c.y]), c.colour & 0xFF) << c.where;
    }
}

TEST_F(TelescopeScene, TheWholeBorderIsWhiteSoTheBottomLeftPixelKeysTransparency)
{
    // ASSERT ends the test at the first wrong pixel, so a shifted picture does not report a whole
    // edge.
    for (int x = 0; x < 1000; ++x) {
        ASSERT_EQ(At(x, 0), kWhite) << x;
        ASSERT_EQ(At(x, 699), kWhite) << x;
    }
    for (int y = 0; y < 700; ++y) {
        ASSERT_EQ(At(0, y), kWhite) << y;
        ASSERT_EQ(At(999, y), kWhite) << y;
    }
}

TEST_F(TelescopeScene, TheDiagonalIsFiveSilverPixelsARowOneColumnFurtherEachRow)
{
    for (int y = 324; y <= 392; ++y)
        for (int x = 300; x < 420; ++x) {
            // In row 350 silver covers columns 357 to 361 and its black back 352 to 356, as in the
            // axis rows of the table above. The rest of columns 300 to 419 must be white.
            const QRgb expected = x >= y + 7 && x <= y + 11 ? kSilver : (x >= y + 2 && x <= y + 6 ? kBlack : kWhite);
            ASSERT_EQ(At(x, y), expected) << x << "," << y;
        }
}
