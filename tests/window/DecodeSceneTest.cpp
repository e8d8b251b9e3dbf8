// Decoding a picture into material codes: the blue byte alone decides, row 0 is the top.
#include "window/app/toolkit/TBitmap.h"
#include "window/scene/DecodeScene.h"
#include "kernel/scene/ScenePlane.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Owns one matrix for the length of a test. Cells are indexed column first, cells[x][y], with one
// allocation per column.
struct Plane {
    ScenePlane cells = nullptr;
    Plane() { EXPECT_EQ(AllocMatrix(kPlaneWidth, kPlaneHeight, &cells), 0); }
    ~Plane()
    {
        // The columns go before the outer array, because their pointers are read from it.
        for (int x = 0; x < kPlaneWidth; ++x)
            std::free(cells[x]);
        std::free(cells);
    }
};

// Works only on a 24-bit bitmap: three bytes a pixel, blue first, so x = 10 starts at byte 30 of
// its row.
void SetPixel(TBitmap& bitmap, int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    std::uint8_t* p = bitmap.ScanLine(y) + 3 * x;
    p[0] = blue;
    p[1] = green;
    p[2] = red;
}

// Nothing is painted here; the white comes from the bitmap's own fill, and the mcFree checks below
// rest on it.
std::unique_ptr<TBitmap> WhitePicture()
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(TPixelFormat::pf24bit);
    bitmap->SetWidth(kPlaneWidth);
    bitmap->SetHeight(kPlaneHeight);
    return bitmap;
}

} // namespace

TEST(DecodeScene, TheBlueByteAloneGivesTheMaterial)
{
    struct Case {
        std::uint8_t red, green, blue;
    };
    // Several blues recur with other reds and greens: {0, 0, 128} and {200, 40, 128} must both
    // give 128.
    const Case cases[] = {{0, 0, 0},     {255, 0, 0},   {0, 255, 0},    {17, 99, 10},  {255, 255, 10},
                          {3, 1, 64},    {0, 0, 128},   {200, 40, 128}, {1, 2, 192},   {255, 255, 192},
                          {9, 9, 200},   {0, 0, 255},   {255, 0, 255},  {128, 128, 255}};
    auto picture = WhitePicture();
    // The 14 cases take columns 10 to 23 of row 20, so column 9 stays an untouched neighbour.
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        SetPixel(*picture, 10 + i, 20, cases[i].red, cases[i].green, cases[i].blue);
    Plane plane;
    DecodeScene(*picture, plane.cells);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        EXPECT_EQ(plane.cells[10 + i][20], cases[i].blue) << "case " << i;
    EXPECT_EQ(plane.cells[9][20], mcFree);
    EXPECT_EQ(plane.cells[999][699], mcFree);
}

TEST(DecodeScene, RowZeroIsTheTopAndColumnsAreTheFirstIndex)
{
    auto picture = WhitePicture();
    SetPixel(*picture, 3, 0, 0, 0, 0);     // top row, near the left
    SetPixel(*picture, 998, 699, 0, 0, 128); // bottom row, near the right
    SetPixel(*picture, 0, 698, 0, 0, 192); // left column, next to the bottom
    Plane plane;
    DecodeScene(*picture, plane.cells);
    EXPECT_EQ(plane.cells[3][0], mcAbsorber);
    // A vertical flip would put the mark from (3, 0) here; swapped indices would put it in
    // cells[0][3].
    EXPECT_EQ(plane.cells[3][699], mcFree);
    EXPECT_EQ(plane.cells[0][3], mcFree);
    EXPECT_EQ(plane.cells[998][699], mcConcaveMirror);
    EXPECT_EQ(plane.cells[998][0], mcFree);
    EXPECT_EQ(plane.cells[0][698], mcDiagonalMirror);
    EXPECT_EQ(plane.cells[698][0], mcFree);
}

TEST(DecodeScene, APictureOfAnotherFormIsConvertedFirst)
{
    TBitmap picture; // 32 bits a pixel, smaller than the plane
    picture.SetWidth(10);
    picture.SetHeight(5);
    // The last pixel of the last row, with blue 0 under nonzero red and green.
    reinterpret_cast<QRgb*>(picture.ScanLine(4))[9] = qRgb(1, 2, 0);
    Plane plane;
    DecodeScene(picture, plane.cells);
    // The caller's own bitmap is converted and enlarged, and the old pixels keep their
    // coordinates.
    EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(picture.Width(), 1000);
    EXPECT_EQ(picture.Height(), 700);
    EXPECT_EQ(plane.cells[9][4], mcAbsorber);
    EXPECT_EQ(plane.cells[500][600], mcFree) << "the added pixels are white";
}
