// The tracers: pen set-up, what they draw on the drawing layer, and the scatter fan.
#include "window/app/toolkit/TCanvas.h"
#include "window/app/toolkit/TImage.h"
#include "document/drawing/PaintRays.h"
#include "kernel/scene/ScenePrimary.h"
#include "kernel/trace/RayMarch.h"
#include "kernel/trace/ScatterFan.h"
#include "window/trace/TracerTarget.h"
#include "window/trace/Tracers.h"
#include "tests/support/TestPlane.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

constexpr QRgb kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// A drawing layer of the tracers' own, over a plane of the test's.
class TracerTest : public ::testing::Test {
protected:
    TracerTest() : layer(nullptr)
    {
        layer.resize(1000, 700);
        saved = Tracers;
        Tracers = {&layer};
    }
    ~TracerTest() override { Tracers = saved; }

    std::map<QRgb, std::set<std::pair<int, int>>> Drawn()
    {
        std::map<QRgb, std::set<std::pair<int, int>>> pixels;
        const QImage& image = layer.Picture->Bitmap()->Image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QRgb colour = image.pixel(x, y) & 0xFFFFFF; colour != kWhite)
                    pixels[colour].insert({x, y});
        return pixels;
    }
    static std::set<std::pair<int, int>> Band(int x0, int x1, int y0, int y1)
    {
        std::set<std::pair<int, int>> band;
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                band.insert({x, y});
        return band;
    }

    TImage layer;
    TracerTarget saved;
};

} // namespace

TEST_F(TracerTest, ABlueRayOfWidthOneIsDrawnUpToTheWallPixel)
{
    TestPlane plane;
    plane.Set(200, 300, mcAbsorber);
    const auto installed = plane.Install();
    TraceSecondaryRay(100.7, 300.2, 1, 0, 2, 1);
    EXPECT_EQ(Drawn(), (std::map<QRgb, std::set<std::pair<int, int>>>{{kBlue, Band(100, 199, 300, 300)}}));
    EXPECT_EQ(layer.Canvas()->Pen->Color, clBlue);
    EXPECT_EQ(layer.Canvas()->Pen->Width, 1);
}

TEST_F(TracerTest, ARedMainRayOfWidthTwoIsTwoRowsAcross)
{
    TestPlane plane;
    plane.Set(200, 300, mcAbsorber);
    const auto installed = plane.Install();
    TraceMainRay(100, 300, 1, 0, 1, 2, false);
    EXPECT_EQ(Drawn(), (std::map<QRgb, std::set<std::pair<int, int>>>{{kRed, Band(100, 199, 299, 300)}}));
}

TEST_F(TracerTest, AnAbandonedRayDrawsNothingButStillSetsThePen)
{
    TestPlane plane;
    const auto installed = plane.Install();
    layer.Canvas()->Pen->Color = clBlack;
    TraceSecondaryRay(100, 300, 0, 0, 1, 3);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(layer.Canvas()->Pen->Color, clRed);
    EXPECT_EQ(layer.Canvas()->Pen->Width, 3);
}

TEST_F(TracerTest, AnUnknownColourKindKeepsTheColourButSetsTheWidth)
{
    TestPlane plane;
    plane.Set(120, 300, mcAbsorber);
    const auto installed = plane.Install();
    layer.Canvas()->Pen->Color = 0x00FF00;
    TraceSecondaryRay(100, 300, 1, 0, 3, 1);
    EXPECT_EQ(layer.Canvas()->Pen->Color, 0x00FF00u);
    EXPECT_EQ(Drawn().begin()->first, 0x00FF00u);
}

TEST_F(TracerTest, APathOfSegmentsIsDrawnFromVertexToVertex)
{
    // Right to a horizontal mirror... which keeps dy = 0, then on to the wall.
    TestPlane plane;
    plane.Set(150, 300, mcHorizontalMirror).Set(200, 300, mcAbsorber);
    const auto installed = plane.Install();
    TraceSecondaryRay(100, 300, 1, 0, 2, 1);
    EXPECT_EQ(Drawn(), (std::map<QRgb, std::set<std::pair<int, int>>>{{kBlue, Band(100, 199, 300, 300)}}));
}

TEST_F(TracerTest, AbsorbedWithScatterChosenSendsTheFanInBlue)
{
    TestPlane plane;
    plane.Set(500, 350, mcAbsorber);
    const auto installed = plane.Install();
    TraceMainRay(400, 350, 1, 0, 1, 2, true);
    const auto drawn = Drawn();
    ASSERT_TRUE(drawn.count(kBlue));
    // The fan leaves every way from (499, 350): it reaches all four borders of the picture.
    const auto& blue = drawn.at(kBlue);
    const auto touches = [&](auto pred) { return std::any_of(blue.begin(), blue.end(), pred); };
    EXPECT_TRUE(touches([](auto p) { return p.first == 0; }));
    EXPECT_TRUE(touches([](auto p) { return p.first == 999; }));
    EXPECT_TRUE(touches([](auto p) { return p.second == 0; }));
    EXPECT_TRUE(touches([](auto p) { return p.second == 699; }));
    EXPECT_EQ(layer.Canvas()->Pen->Color, clBlue) << "the fan's pen stays";
    EXPECT_EQ(layer.Canvas()->Pen->Width, 1);
}

TEST_F(TracerTest, NoFanWithoutTheScatterKindOrAtTheBorderOrForAnAbandonedRay)
{
    struct Case {
        const char* name;
        bool scatterChosen;
        double dx;
        bool wall;
    };
    const Case cases[] = {
        {"absorbed, single kind", false, 1, true},
        {"out at the border, scatter kind", true, 1, false},
        {"abandoned after 3000 steps, scatter kind", true, 0, true},
    };
    for (const Case& c : cases) {
        layer.Canvas()->Pen->Color = clWhite;
        layer.Canvas()->Brush->Color = clWhite;
        layer.Canvas()->Rectangle(0, 0, 1000, 700);
        TestPlane plane;
        if (c.wall)
            plane.Set(500, 350, mcAbsorber);
        const auto installed = plane.Install();
        TraceMainRay(400, 350, c.dx, 0, 1, 2, c.scatterChosen);
        EXPECT_FALSE(Drawn().count(kBlue)) << c.name;
    }
}

TEST_F(TracerTest, ColourKindZeroDrawsInBlack)
{
    TestPlane plane;
    plane.Set(200, 300, mcAbsorber);
    const auto installed = plane.Install();
    layer.Canvas()->Pen->Color = clRed;
    TraceSecondaryRay(100, 300, 1, 0, 0, 1);
    EXPECT_EQ(Drawn(), (std::map<QRgb, std::set<std::pair<int, int>>>{{0x000000, Band(100, 199, 300, 300)}}));
    EXPECT_EQ(layer.Canvas()->Pen->Color, clBlack);
}

TEST_F(TracerTest, AfterAConcaveBounceTheFanLeavesTheGreyPixelWithTheLengthenedStep)
{
    // (1, 0) lands on the grey (938, 300) and leaves lengthened; its next step lands on the wall
    // at (936, 300), so the fan starts back on the grey pixel.
    TestPlane plane;
    plane.Set(938, 300, mcConcaveMirror).Set(936, 300, mcAbsorber);
    const auto installed = plane.Install();
    const double dx = -1.0014984183559812, dy = 0.05977277790153709;
    RayPath path;
    const MarchResult main = MarchRay(PlaneB, kBuiltInPrimary, 937, 300, 1, 0, kMainVertexCap, path);
    ASSERT_EQ(main.end, RayEnd::Absorbed);
    ASSERT_EQ(main.dx, dx);
    ASSERT_EQ(main.dy, dy);
    EXPECT_EQ(main.x - main.dx, 938.0) << "the fan's start: the position on the grey pixel";
    EXPECT_EQ(main.y - main.dy, 300.0);

    TraceMainRay(937, 300, 1, 0, 1, 2, true);
    const QImage traced = layer.Picture->Bitmap()->Image().copy();

    // The same picture, drawn from what the fan should have been handed.
    const auto drawByHand = [&](double stepX, double stepY) {
        layer.Canvas()->Pen->Color = clWhite;
        layer.Canvas()->Brush->Color = clWhite;
        layer.Canvas()->Rectangle(0, 0, 1000, 700);
        TraceMainRay(937, 300, 1, 0, 1, 2, false);
        ForEachFanRay(938.0 + stepX, 300.0 + stepY, stepX, stepY,
                      [](double x, double y, double fx, double fy) { TraceSecondaryRay(x, y, fx, fy, 2, 1); });
        return layer.Picture->Bitmap()->Image().copy();
    };
    EXPECT_TRUE(traced == drawByHand(dx, dy));
    // A unit step in the same direction gives another picture: the length shows in the pixels.
    const double length = std::hypot(dx, dy);
    EXPECT_GT(length, 1.003);
    EXPECT_FALSE(traced == drawByHand(dx / length, dy / length));
}

TEST_F(TracerTest, AFanRayStraightIntoTheWallIsOneShortSegmentToTheWallPixel)
{
    // A wall from x = 500 on; the main ray is absorbed at (500, 350), and the fan starts from
    // (499.5, 350.5). Its first ray turns 0.025 from the step, into the wall.
    TestPlane plane;
    for (int x = 500; x < 1000; ++x)
        for (int y = 0; y < 700; ++y)
            plane.Set(x, y, mcAbsorber);
    const auto installed = plane.Install();
    RayPath mainPath;
    const MarchResult main = MarchRay(PlaneB, kBuiltInPrimary, 400.5, 350.5, 1, 0, kMainVertexCap, mainPath);
    ASSERT_EQ(main.end, RayEnd::Absorbed);
    std::vector<std::array<double, 4>> fan;
    ForEachFanRay(main.x, main.y, main.dx, main.dy,
                  [&](double x, double y, double fx, double fy) { fan.push_back({x, y, fx, fy}); });
    const auto [x, y, fx, fy] = fan.front();
    ASSERT_EQ(x, 499.5);
    ASSERT_EQ(y, 350.5);

    RayPath path;
    const MarchResult into = MarchRay(PlaneB, kBuiltInPrimary, x, y, fx, fy, kSecondaryVertexCap, path);
    EXPECT_EQ(into.end, RayEnd::Absorbed);
    EXPECT_EQ(into.steps, 1);
    ASSERT_EQ(into.segments, 1);
    EXPECT_EQ(path.xs[1], 500);
    EXPECT_EQ(path.ys[1], 350);
    TraceSecondaryRay(x, y, fx, fy, 2, 1);
    EXPECT_EQ(Drawn(), (std::map<QRgb, std::set<std::pair<int, int>>>{{kBlue, {{499, 350}}}}))
        << "from the start pixel up to the wall pixel, which is left out";
}

TEST_F(TracerTest, TheLayerShowsPixelForPixelWhatTheDocumentPaintsOfTheSameRays)
{
    // A starlight's ray and a press's scatter into one wall pixel, as one step (as a scene change
    // traces them again): both pens of each, and the starlight's fan beneath its main where they cross.
    TestPlane plane;
    plane.Set(500, 350, mcAbsorber);
    TracedRays rays;
    TraceMain(plane.cells(), kBuiltInPrimary, SceneReflectance{}, 400, 300, 1, 0.5, RaySource::StarlightMain, true, rays);
    TraceMain(plane.cells(), kBuiltInPrimary, SceneReflectance{}, 400, 350, 1, 0, RaySource::PressMain, true, rays);
    ASSERT_EQ(rays.size(), 2u * 127);
    DrawTracedRays(*layer.Canvas(), rays);

    QImage painted(1000, 700, QImage::Format_RGB32);
    painted.fill(Qt::white);
    PaintRays(painted, rays);
    const QImage shown = layer.Picture->Bitmap()->Image().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == painted);
    const auto drawn = Drawn();
    // The first starlight's vermilion and its tint.
    for (const QRgb colour : {kRed, kBlue, QRgb{0xD55E00}, QRgb{0xF0C7A6}})
        EXPECT_TRUE(drawn.count(colour)) << std::hex << colour;

    // A second starlight's fan down column 450 across both mains: it covers no pixel drawn before,
    // and takes the white ones in its own tint (the palette's second, bluish green, at 35 % over white).
    TracedRays later;
    TraceSecondary(plane.cells(), kBuiltInPrimary, 450.5, 200.5, 0, 1, RaySource::StarlightFan, later);
    ASSERT_EQ(later.front().vertices.size(), 2u) << "straight down and out of the picture";
    const int end = static_cast<int>(later.front().vertices.back().y);
    later.front().starlight = 1;
    DrawTracedRays(*layer.Canvas(), later);
    const QImage over = layer.Picture->Bitmap()->Image().convertToFormat(QImage::Format_RGB32);
    constexpr QRgb kWhite = 0xFFFFFF, kSecondTint = 0xA6DDCE;
    int crossed = 0, tinted = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 1000; ++x) {
            const QRgb before = shown.pixel(x, y) & 0xFFFFFF, after = over.pixel(x, y) & 0xFFFFFF;
            if (before != kWhite) {
                crossed += x == 450 && y >= 200 && y < end;
                EXPECT_EQ(after, before) << x << "," << y;
            } else {
                tinted += after == kSecondTint;
                EXPECT_TRUE(after == kWhite || (after == kSecondTint && x == 450)) << x << "," << y;
            }
        }
    EXPECT_GE(crossed, 3) << "the fan crosses the press's main (2 wide) and the starlight's";
    EXPECT_EQ(tinted, end - 200 - crossed) << "its pixels from row 200 to its end, left out";
}

TEST(ScatterFan, OneHundredTwentySixRaysTurnedFromTheStepAllFromOnePoint)
{
    const double dx = 0.6 * 1.003, dy = -0.8 * 1.003; // a step lengthened by a concave bounce
    std::vector<std::array<double, 4>> rays;
    ForEachFanRay(500.25, 300.5, dx, dy, [&](double x, double y, double fx, double fy) { rays.push_back({x, y, fx, fy}); });
    ASSERT_EQ(rays.size(), 126u);
    const double length = std::hypot(dx, dy);
    for (std::size_t i = 0; i < rays.size(); ++i) {
        const auto [x, y, fx, fy] = rays[i];
        EXPECT_EQ(x, 500.25 - dx);
        EXPECT_EQ(y, 300.5 - dy);
        EXPECT_NEAR(std::hypot(fx, fy), length, 1e-12);
        // Turned by 0.025 + 0.05 i from +x towards +y (clockwise on screen).
        double turned = std::atan2(dx * fy - dy * fx, dx * fx + dy * fy);
        if (turned < 0)
            turned += 2 * M_PI;
        EXPECT_NEAR(turned, 0.025 + 0.05 * static_cast<double>(i), 1e-9) << "ray " << i;
    }
}

TEST(ScatterFan, ForAUnitXStepTheRaysRunFromTheFirstToTheLastFanAngleOnTheUnitCircle)
{
    std::vector<std::pair<double, double>> steps;
    ForEachFanRay(0, 0, 1, 0, [&](double, double, double fx, double fy) { steps.emplace_back(fx, fy); });
    // For the step (1, 0) the fan is the plain unit circle at the fan angles.
    EXPECT_EQ(steps.front(), std::make_pair(std::cos(0.025), std::sin(0.025)));
    EXPECT_NEAR(steps.back().first, std::cos(6.275), 1e-12);
    EXPECT_NEAR(steps.back().second, std::sin(6.275), 1e-12);
}
