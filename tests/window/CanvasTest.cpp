// Line-to, rectangles and the picture control's first canvas, checked pixel by pixel.
#include "window/app/toolkit/TBitmap.h"
#include "window/app/toolkit/TCanvas.h"
#include "window/app/toolkit/TImage.h"
#include "kernel/trace/LineRaster.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// A white 40 x 40 bitmap.
struct Sheet {
    TBitmap bitmap;
    Sheet()
    {
        bitmap.SetWidth(40);
        bitmap.SetHeight(40);
    }
    TCanvas& canvas() { return *bitmap.Canvas(); }
    // Gives the positions of the pixels with exactly this colour. The mask drops the top byte, so
    // alpha plays no part in the comparison.
    PixelSet Coloured(QRgb colour) const
    {
        PixelSet found;
        const QImage& image = bitmap.Image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                    found.insert({x, y});
        return found;
    }
    // Finds stray pixels of whatever colour, which a search for one expected colour would miss.
    PixelSet NotWhite() const
    {
        PixelSet found;
        const QImage& image = bitmap.Image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    found.insert({x, y});
        return found;
    }
};

struct LineCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    int x0, y0, x1, y1;
};

class LineToDirections : public ::testing::TestWithParam<LineCase> {};

} // namespace

// From the start pixel up to, but not including, the end pixel: one pixel per step of the major axis.
TEST_P(LineToDirections, DrawsTheStartAndLeavesOutTheEndPixel)
{
    const LineCase& line = GetParam();
    Sheet sheet;
    sheet.canvas().Pen->Color = clBlack;
    sheet.canvas().MoveTo(line.x0, line.y0);
    sheet.canvas().LineTo(line.x1, line.y1);

    const PixelSet drawn = sheet.NotWhite();
    EXPECT_TRUE(drawn.count({line.x0, line.y0})) << "start pixel missing";
    EXPECT_FALSE(drawn.count({line.x1, line.y1})) << "end pixel drawn";
    // The longer axis sets the count: shallow_left_up moves 30 across and 10 up, so 30 pixels are
    // expected. No case may start and end on the same pixel, since the loop below divides by this.
    const int steps = std::max(std::abs(line.x1 - line.x0), std::abs(line.y1 - line.y0));
    EXPECT_EQ(static_cast<int>(drawn.size()), steps);
    // Every pixel lies on the way, within half a pixel of the ideal line.
    for (const auto& [x, y] : drawn) {
        // Steps taken from the start along the longer axis. In shallow_left_up, a pixel at x = 26
        // is 9 steps along, where the ideal line has y = 25 - 10 * 9 / 30 = 22.
        const double along = std::max(std::abs(x - line.x0), std::abs(y - line.y0));
        const double fx = line.x0 + (line.x1 - line.x0) * along / steps;
        const double fy = line.y0 + (line.y1 - line.y0) * along / steps;
        // The small allowance covers rounding at exact ties: steep_right_up passes x = 18.5 at
        // step 15.
        EXPECT_LE(std::abs(x - fx), 0.5 + 1e-9) << x << "," << y;
        EXPECT_LE(std::abs(y - fy), 0.5 + 1e-9) << x << "," << y;
    }
    // The pen moves to the end pixel although it is not drawn, so a following LineTo starts there
    // and joined lines leave no gap.
    EXPECT_EQ(sheet.canvas().PenPos(), QPoint(line.x1, line.y1));
}

// The eight directions have one case each, and the last two add uneven slopes, where the shorter
// axis must be rounded.
INSTANTIATE_TEST_SUITE_P(EightDirections, LineToDirections,
                         ::testing::Values(LineCase{"right", 10, 20, 30, 20}, LineCase{"left", 30, 20, 10, 20},
                                           LineCase{"down", 20, 10, 20, 30}, LineCase{"up", 20, 30, 20, 10},
                                           LineCase{"down_right", 10, 10, 30, 30}, LineCase{"up_left", 30, 30, 10, 10},
                                           LineCase{"down_left", 30, 10, 10, 30}, LineCase{"up_right", 10, 30, 30, 10},
                                           LineCase{"shallow_left_up", 35, 25, 5, 15},
                                           LineCase{"steep_right_up", 15, 35, 22, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineTo, ToThePenPositionDrawsNothingAndAWidePenIsTwoPixelsAcross)
{
    Sheet sheet;
    TCanvas& canvas = sheet.canvas();
    canvas.MoveTo(5, 5);
    canvas.LineTo(5, 5);
    // A line of zero steps has no pixels, not even its start.
    EXPECT_TRUE(sheet.NotWhite().empty());

    canvas.Pen->Color = clRed;
    canvas.Pen->Width = 2;
    canvas.MoveTo(30, 10);
    canvas.LineTo(20, 10);
    // The line runs leftwards, so x = 30 is drawn and the end at x = 20 is left out. The second
    // row of the wide pen lies above the line, at y = 9.
    PixelSet expected;
    for (int x = 21; x <= 30; ++x)
        for (int y = 9; y <= 10; ++y)
            expected.insert({x, y});
    EXPECT_EQ(sheet.Coloured(qRgb(255, 0, 0)), expected);
}

// Every slope in a small box: one pixel per step of the major axis, the minor axis at the pixel
// nearest the true line, a tie kept on the start's side.
TEST(LinePixels, EachStepTakesThePixelNearestTheLine)
{
    // Both loops pass through zero, so the empty line is covered too: its major axis is 0 and no
    // pixel may be reported.
    for (int dx = -24; dx <= 24; ++dx)
        for (int dy = -24; dy <= 24; ++dy) {
            const int major = std::max(std::abs(dx), std::abs(dy));
            std::vector<std::pair<int, int>> found;
            // The start is away from the origin so that the coordinates stay positive; the
            // callback subtracts it again.
            ForEachLinePixel({100, 200}, {100 + dx, 200 + dy}, 1,
                             [&](int x, int y) { found.push_back({x - 100, y - 200}); });
            std::vector<std::pair<int, int>> expected;
            for (int k = 0; k < major; ++k) {
                // Nearest to k * minor / major, halves rounded towards zero, in whole numbers.
                const auto nearest = [&](int minor) {
                    // Adding major - 1 before dividing by 2 * major rounds up only beyond a half.
                    // With major 4 and minor 2, step 1 is at 0.5 and gives 7 / 8 = 0; with major 3
                    // and minor 2, step 1 is at 0.67 and gives 6 / 6 = 1. The sign is put back
                    // afterwards so that both directions round alike.
                    const int magnitude = (2 * k * std::abs(minor) + major - 1) / (2 * major);
                    return minor < 0 ? -magnitude : magnitude;
                };
                const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
                // On an exact diagonal either choice gives the same pixel, because the minor axis
                // then also moves by k.
                expected.push_back(std::abs(dx) >= std::abs(dy) ? std::pair{sx * k, nearest(dy)}
                                                                : std::pair{nearest(dx), sy * k});
            }
            // Vectors, not sets, are compared, so the order from the start and any repeated pixel
            // count as well.
            ASSERT_EQ(found, expected) << "towards (" << dx << ", " << dy << ")";
        }
}

TEST(Rectangle, CoversX1ToX2MinusOneWithOutlineAndFill)
{
    Sheet sheet;
    TCanvas& canvas = sheet.canvas();
    canvas.Pen->Color = clRed;
    canvas.Brush->Color = clBlue;
    canvas.Rectangle(5, 6, 15, 12);
    const PixelSet red = sheet.Coloured(qRgb(255, 0, 0));
    const PixelSet blue = sheet.Coloured(qRgb(0, 0, 255));
    PixelSet all = red;
    all.insert(blue.begin(), blue.end());
    // Nothing but the two colours may appear on the sheet, inside the rectangle or out.
    EXPECT_EQ(sheet.NotWhite(), all);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) {
            // The bounds 15 and 12 are excluded, which leaves 10 by 6 pixels: 28 of outline and 32
            // of fill.
            const bool inside = x >= 5 && x <= 14 && y >= 6 && y <= 11;
            const bool border = inside && (x == 5 || x == 14 || y == 6 || y == 11);
            EXPECT_EQ(red.count({x, y}) == 1, border) << x << "," << y;
            EXPECT_EQ(blue.count({x, y}) == 1, inside && !border) << x << "," << y;
        }
}

TEST(TImageCanvas, FirstUseGivesAWhiteBitmapOfTheControlsSize)
{
    TImage image(nullptr);
    image.resize(30, 20);
    ASSERT_TRUE(image.Picture->Empty());
    // Asking for the canvas is what creates the bitmap; the picture is empty before this call and
    // not after it.
    TCanvas* canvas = image.Canvas();
    ASSERT_FALSE(image.Picture->Empty());
    const QImage& pixels = image.Picture->Bitmap()->Image();
    EXPECT_EQ(pixels.size(), QSize(30, 20));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(pixels.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.Canvas(), canvas) << "the layer keeps its bitmap";
}

TEST(TImageCanvas, FirstUseRepaintsEvenWithNothingDrawn)
{
    // Declared before the image, so it is destroyed after it and the image never outlives its
    // event filter.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            // False lets the event go on to the image, which still paints itself.
            return false;
        }
    } counter;
    TImage image(nullptr);
    image.resize(30, 20);
    image.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&image));
    // Handles the paints caused by showing the window before the filter goes in, so that they are
    // not counted.
    QCoreApplication::processEvents();
    image.installEventFilter(&counter);
    image.Canvas();
    QCoreApplication::processEvents();
    // At least one, since the window system may ask for further paints of its own.
    EXPECT_GE(counter.paints, 1);
}
