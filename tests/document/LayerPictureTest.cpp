// The drawing layer and the panel's face drawn without a window, checked against pixels worked out by hand.
#include "document/drawing/LayerPicture.h"
#include "document/drawing/PanelFace.h"

#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace {

using Pixels = std::map<std::pair<int, int>, QRgb>;

constexpr QRgb kWhite = 0xFFFFFF, kBlue = 0x0000FF;

// A beam ray (blue, one pixel wide) down column 10 from row 30 to row 33, which is left out.
TracedRays BeamDownColumnTen()
{
    return {TracedRay{RayRole::Secondary, MarchResult{RayEnd::Absorbed, 1, 0, 0, 0, 0, 1}, {{10, 30}, {10, 33}}, RaySource::Beam}};
}

// Every pixel not white; any alpha byte but the opaque one shows as a difference.
Pixels NotWhite(const QImage& image)
{
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb colour = image.pixel(x, y); colour != (0xFF000000 | kWhite))
                pixels[{x, y}] = colour & 0xFFFFFF;
    return pixels;
}

const Pixels kBeamPixels{{{10, 30}, kBlue}, {{10, 31}, kBlue}, {{10, 32}, kBlue}};

} // namespace

TEST(LayerPicture, FirstUseIsAWhitePictureOfTheLayersSizeAndFormat)
{
    for (const bool byErase : {false, true}) {
        LayerPicture layer;
        EXPECT_FALSE(layer.Pixels().has_value()) << "no picture before its first use";
        if (byErase)
            layer.Erase();
        else
            layer.Draw({}); // a press that traces nothing (an accepted start) still uses the layer
        ASSERT_TRUE(layer.Pixels().has_value()) << byErase;
        EXPECT_EQ(layer.Pixels()->size(), QSize(1000, 700));
        EXPECT_EQ(layer.Pixels()->format(), QImage::Format_RGB32);
        EXPECT_TRUE(NotWhite(*layer.Pixels()).empty()) << byErase;
    }
}

TEST(LayerPicture, StepsDrawOverWhatIsThereEraseWhitensAndBlankGoesBackToNoPicture)
{
    LayerPicture layer;
    layer.Draw(BeamDownColumnTen());
    EXPECT_EQ(NotWhite(*layer.Pixels()), kBeamPixels);
    // A second step keeps the first's pixels.
    TracedRays across = BeamDownColumnTen();
    across[0].vertices = {{20, 5}, {23, 5}};
    layer.Draw(across);
    Pixels both = kBeamPixels;
    both[{20, 5}] = both[{21, 5}] = both[{22, 5}] = kBlue;
    EXPECT_EQ(NotWhite(*layer.Pixels()), both);

    layer.Erase();
    ASSERT_TRUE(layer.Pixels().has_value()) << "an erased layer is a white picture, not none";
    EXPECT_TRUE(NotWhite(*layer.Pixels()).empty());

    layer.Draw(across);
    layer.Blank();
    EXPECT_FALSE(layer.Pixels().has_value());
    // The next use starts from white again: nothing of before the blank comes back.
    layer.Draw(BeamDownColumnTen());
    EXPECT_EQ(NotWhite(*layer.Pixels()), kBeamPixels);
}

TEST(LayerPicture, APictureHandedOutStaysAsItWasWhenTheLayerDrawsOn)
{
    LayerPicture layer;
    layer.Erase();
    const QImage before = *layer.Pixels();
    layer.Draw(BeamDownColumnTen());
    EXPECT_TRUE(NotWhite(before).empty());
    EXPECT_EQ(NotWhite(*layer.Pixels()), kBeamPixels);
}

TEST(PanelFace, TheFaceIsFilledWithTheBevelLightTopAndLeftAndDarkRight)
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x10, 0x20, 0x30));
    palette.setColor(QPalette::Light, QColor(0xA0, 0xB0, 0xC0));
    palette.setColor(QPalette::Dark, QColor(0x40, 0x50, 0x60));
    // An inactive window's colours are not the picture's.
    palette.setColor(QPalette::Inactive, QPalette::Window, Qt::red);
    palette.setCurrentColorGroup(QPalette::Inactive);
    const QImage face = PanelFace(palette);
    ASSERT_EQ(face.size(), QSize(1000, 700));
    ASSERT_EQ(face.format(), QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            ++counts[face.pixel(x, y)];
    constexpr QRgb kFace = 0xFF102030, kLight = 0xFFA0B0C0, kDark = 0xFF405060;
    // Light: the top row but its last pixel (999) and the left column below it (699);
    // dark: the right column, all 700 rows of it.
    EXPECT_EQ(counts, (std::map<QRgb, int>{{kFace, 1000 * 700 - 999 - 699 - 700}, {kLight, 999 + 699}, {kDark, 700}}));
    EXPECT_EQ(face.pixel(0, 0), kLight);
    EXPECT_EQ(face.pixel(998, 0), kLight);
    EXPECT_EQ(face.pixel(999, 0), kDark);
    EXPECT_EQ(face.pixel(0, 699), kLight);
    EXPECT_EQ(face.pixel(999, 699), kDark);
    EXPECT_EQ(face.pixel(1, 1), kFace);
    EXPECT_EQ(face.pixel(998, 699), kFace) << "the bottom line lies below the picture";
}

TEST(PanelFace, ThePanelsPaletteIsTheApplicationsWithTheFixedFaceColour)
{
    const QPalette panel = PanelPalette();
    const QPalette application = QGuiApplication::palette();
    EXPECT_EQ(panel.color(QPalette::Window).rgb(), qRgb(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(panel.color(QPalette::Button).rgb(), qRgb(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(panel.color(QPalette::Light), application.color(QPalette::Light));
    EXPECT_EQ(panel.color(QPalette::Dark), application.color(QPalette::Dark));
}
