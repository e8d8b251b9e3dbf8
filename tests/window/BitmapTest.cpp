// Row access of 24-bit bitmaps: blue, green, red per pixel, row 0 at the top.
#include "window/app/toolkit/TBitmap.h"
#include "window/app/toolkit/TCanvas.h"

#include <gtest/gtest.h>

TEST(TBitmap, TwentyFourBitRowsAreBlueGreenRedFromTheTop)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetWidth(4);
    bitmap.SetHeight(3);
    TCanvas& canvas = *bitmap.Canvas();
    // One red pixel at (1, 0), one colour 0x00BBGGRR = (10, 20, 30) at (3, 2).
    canvas.Pen->Color = clRed;
    // Pen and brush share the colour because a rectangle one pixel across may show either. The
    // right and bottom bounds are excluded, so (1, 0, 2, 1) covers just (1, 0).
    canvas.Brush->Color = clRed;
    canvas.Rectangle(1, 0, 2, 1);
    canvas.Pen->Color = 0x1E140A;
    canvas.Brush->Color = 0x1E140A;
    canvas.Rectangle(3, 2, 4, 3);

    const std::uint8_t* top = bitmap.ScanLine(0);
    EXPECT_EQ(top[3 * 1 + 0], 0);
    EXPECT_EQ(top[3 * 1 + 1], 0);
    EXPECT_EQ(top[3 * 1 + 2], 255);
    const std::uint8_t* bottom = bitmap.ScanLine(2);
    // Pixel 3 starts at byte 9, and its blue, 0x1E or 30, comes first.
    EXPECT_EQ(bottom[3 * 3 + 0], 30);
    EXPECT_EQ(bottom[3 * 3 + 1], 20);
    EXPECT_EQ(bottom[3 * 3 + 2], 10);
    EXPECT_EQ(bottom[0], 255) << "untouched pixels are white";
    EXPECT_EQ(bitmap.ScanLine(1) - top, 12) << "3 bytes a pixel, no padding for 4 pixels";
}

TEST(TBitmap, GrowingKeepsThePixelsAndFillsWhite)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetWidth(2);
    bitmap.SetHeight(2);
    // Byte 3 is the blue of pixel (1, 1). Widening lengthens the rows, so the value survives only
    // if pixels are carried over row by row.
    bitmap.ScanLine(1)[3] = 7;
    bitmap.SetWidth(5);
    bitmap.SetHeight(4);
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.Height(), 4);
    EXPECT_EQ(bitmap.ScanLine(1)[3], 7);
    // Byte 12 is the blue of pixel (4, 3), the new bottom right corner.
    EXPECT_EQ(bitmap.ScanLine(3)[12], 255);
}
