// The light density: a few crossing rays pixel by pixel, the view following the session, and
// switching back to the ordinary drawing.
#include "document/density/DensityMap.h"
#include "document/density/DensityPicture.h"
#include "document/density/DensityScale.h"
#include "document/density/SessionDensity.h"
#include "document/density/Viridis.h"
#include "document/drawing/RayPens.h"
#include "window/export/WindowContent.h"
#include "window/session/DrawingLayer.h"
#include "tests/support/BenchFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenLayers.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QPaintEvent>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <map>

namespace {

// A ray of a fan, its pen 1 wide, or of `source`: a press's main ray is 2 wide.
TracedRay Ray(std::vector<RayVertex> vertices, RaySource source = RaySource::PressFan, RayEnd end = RayEnd::Absorbed)
{
    const int segments = static_cast<int>(vertices.size()) - 1;
    return {RayRole::Secondary, {end, segments, 0, 0, 0, 0, 1}, std::move(vertices), source};
}

} // namespace

TEST(DensityMap, CrossingRaysCountOncePerRayPerPixel)
{
    const std::vector<TracedRay> rays{
        Ray({{10, 10}, {20, 10}}),                       // x 10..19 on row 10, the end pixel left out
        Ray({{15.7, 5.2}, {15.1, 15.9}}),                // column 15, rows 5..14, vertices cut to whole pixels
        Ray({{30, 30}, {40, 30}, {35, 25}, {35, 36}}),   // crosses itself at (35, 30)
        Ray({{50, 50}, {53, 50}}, RaySource::PressMain), // a wide pen: rows 49 and 50
        Ray({{10, 10}, {20, 10}}, RaySource::PressFan, RayEnd::StepCapReached), // abandoned: not drawn, not counted
    };
    std::map<std::pair<int, int>, std::uint32_t> expected;
    for (int x = 10; x < 20; ++x)
        ++expected[{x, 10}];
    for (int y = 5; y < 15; ++y)
        ++expected[{15, y}];
    for (int x = 30; x < 40; ++x)
        expected[{x, 30}] = 1;
    // (40, 30) to (35, 25): the diagonal, its end left out.
    for (int i = 0; i < 5; ++i)
        expected[{40 - i, 30 - i}] = 1;
    for (int y = 25; y < 36; ++y)
        expected[{35, y}] = 1;
    for (int x = 50; x < 53; ++x)
        expected[{x, 49}] = expected[{x, 50}] = 1;

    DensityMap map;
    for (const TracedRay& ray : rays)
        map.Add(ray);
    int wrong = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const auto found = expected.find({x, y});
            const std::uint32_t want = found == expected.end() ? 0 : found->second;
            if (map.At(x, y) != want && wrong++ < 10)
                ADD_FAILURE() << "(" << x << "," << y << "): " << map.At(x, y) << " instead of " << want;
        }
    EXPECT_EQ(map.At(15, 10), 2u);
    EXPECT_EQ(map.At(35, 30), 1u) << "a ray crossing itself counts once";
    EXPECT_EQ(map.Max(), 2u);
    map.Clear();
    EXPECT_EQ(map.At(15, 10), 0u);
    EXPECT_EQ(map.Max(), 0u);
}

TEST(DensityMap, PartsOutsideThePictureAreNotCounted)
{
    DensityMap map;
    map.Add(Ray({{995, 699}, {1005, 699}}));
    for (int x = 995; x < 1000; ++x)
        EXPECT_EQ(map.At(x, 699), 1u) << x;
}

// A wide ray that leaves the picture and comes back along its own path still counts once.
TEST(DensityMap, ARayRetracingItselfAcrossTheEdgeCountsOnce)
{
    DensityMap map;
    map.Add(Ray({{990, 10}, {1010, 10}, {990, 10}, {990, 20}}, RaySource::PressMain));
    for (int x = 990; x < 1000; ++x)
        for (int y : {9, 10})
            EXPECT_EQ(map.At(x, y), 1u) << x << "," << y;
    EXPECT_EQ(map.Max(), 1u);
    EXPECT_EQ(map.At(989, 15), 1u) << "the last segment, two pixels across";
    EXPECT_EQ(map.At(990, 15), 1u);
}

TEST(DensityPicture, UncrossedPixelsAreWhiteAndTheScaleRunsToAPowerOfTen)
{
    DensityMap map;
    map.Add(Ray({{10, 10}, {20, 10}}));
    for (int i = 0; i < 9; ++i)
        map.Add(Ray({{15, 5}, {15, 15}}));
    ASSERT_EQ(map.At(15, 10), 10u);
    EXPECT_EQ(map.ScaleTop(), 10u);
    QImage picture = DensityPicture(map, QFont());
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(11, 10), Viridis(0)) << "one crossing: the darkest";
    EXPECT_EQ(picture.pixel(15, 10), Viridis(1)) << "as many as the top: the brightest";
    EXPECT_NE(picture.pixel(15, 6), Viridis(1)) << "nine crossings lie below the top";
    EXPECT_EQ(Viridis(0), qRgb(0x44, 0x01, 0x54));
    EXPECT_EQ(Viridis(1), qRgb(0xFD, 0xE7, 0x25));

    // One more crossing passes the top: the scale goes to 100 and the pixels already coloured follow it.
    map.Add(Ray({{15, 10}, {16, 10}}));
    EXPECT_EQ(map.ScaleTop(), 100u);
    picture = DensityPicture(map, QFont());
    EXPECT_EQ(picture.pixel(11, 10), Viridis(0));
    EXPECT_NE(picture.pixel(15, 10), Viridis(1));
    EXPECT_NE(picture.pixel(15, 10), picture.pixel(15, 6));
}

// However the counts grew, across changes of the scale, every pixel has the colour of its count on
// the scale in force.
// Counts well past what a byte holds, on pixels crossed by different numbers of rays, and again
// after a clear, when the pixels start from nothing.
TEST(DensityMap, CountsGoOnPastAByteAndStartAgainAfterAClear)
{
    for (const std::uint32_t rays : {254u, 255u, 256u, 257u, 70000u}) {
        DensityMap map;
        for (int round = 0; round < 2; ++round) {
            for (std::uint32_t i = 0; i < rays; ++i) {
                map.Count(Ray({{10, 10}, {13, 10}}));           // x 10..12
                if (i % 2 == 0)
                    map.Count(Ray({{12, 8}, {12, 12}, {14, 12}})); // (12, 10) again, two segments
            }
            map.Settle();
            EXPECT_EQ(map.At(10, 10), rays) << rays << " rays, round " << round;
            EXPECT_EQ(map.At(12, 10), rays + (rays + 1) / 2) << rays << " rays, round " << round;
            EXPECT_EQ(map.At(12, 11), (rays + 1) / 2) << rays << " rays, round " << round;
            EXPECT_EQ(map.Max(), rays + (rays + 1) / 2) << rays << " rays, round " << round;
            EXPECT_EQ(map.ScaleTop(), DensityScaleTop(map.Max()));
            map.Clear();
            EXPECT_EQ(map.At(12, 10), 0u);
        }
    }
}

TEST(DensityMap, EveryPixelHasTheColourOfItsCountOnTheCurrentScale)
{
    DensityMap map;
    std::uint32_t lastTop = map.ScaleTop();
    int scales = 0;
    for (int i = 0; i < 1200; ++i) {
        // A bundle of rays through (500, 350) in many directions, some of several segments.
        const double a = i * 0.37;
        map.Add(Ray({{500 - 300 * std::cos(a), 350 - 300 * std::sin(a)}, {500 + 300 * std::cos(a), 350 + 300 * std::sin(a)}}));
        if (i % 3 == 0)
            map.Add(Ray({{100.0 + i % 700, 20}, {100.0 + i % 700, 680}, {900, 350}}, i % 2 ? RaySource::PressMain : RaySource::PressFan));
        scales += map.ScaleTop() != lastTop;
        lastTop = map.ScaleTop();
    }
    EXPECT_GE(scales, 2);
    EXPECT_EQ(map.ScaleTop(), DensityScaleTop(map.Max()));
    const std::array<QRgb, 256> palette = DensityPalette(map.ScaleTop());
    const QImage colours = DensityColoursInPlace(map);
    int wrong = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 1000; ++x)
            if (colours.pixel(x, y) != (palette[DensityShade::Of(map.At(x, y))] | 0xFF000000u) && wrong++ < 5)
                ADD_FAILURE() << "(" << x << "," << y << ") count " << map.At(x, y);
}

TEST(DensityScale, TopsAndShades)
{
    struct Case {
        std::uint32_t max, top;
    };
    for (const Case c : {Case{0, 10}, {1, 10}, {10, 10}, {11, 100}, {127, 1000}, {1000, 1000}, {1001, 10000},
                         {4000000000u, 4294967295u}})
        EXPECT_EQ(DensityScaleTop(c.max), c.top) << c.max;
    EXPECT_EQ(DensityShade::Of(0), 0);
    EXPECT_EQ(DensityShade::Of(1), 1);
    EXPECT_EQ(DensityShade::Of(2), 13) << "twelve shades to a doubling";
    EXPECT_EQ(DensityShade::Of(1024), 121);
    EXPECT_EQ(DensityShade::Of(0xFFFFFFFFu), 255) << "the last shade takes every higher count";
    for (std::uint32_t n = 1; n < 70000; ++n)
        ASSERT_LE(DensityShade::Of(n), DensityShade::Of(n + 1)) << n;
}

namespace {

class DensityViewTest : public BenchTest {
protected:
    // The map counted afresh from the rays the layer shows.
    DensityMap Fresh() const
    {
        DensityMap map;
        for (const TracedRay& ray : bench->History().VisibleRays())
            map.Add(ray);
        return map;
    }
    static bool Same(const DensityMap& a, const DensityMap& b)
    {
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < 1000; ++x)
                if (a.At(x, y) != b.At(x, y))
                    return false;
        return a.Max() == b.Max();
    }
};

} // namespace

TEST_F(DensityViewTest, TheViewFollowsPressesUndoAndEraseAndSwitchingBackShowsTheDrawing)
{
    Form1->RadioButton2->SetChecked(true);
    Click(200, 300, Form1->RadioButton4);
    Click(450, 500, Form1->RadioButton5);
    Click(600, 400, Form1->RadioButton5);
    const DensityView& view = bench->Density();
    EXPECT_TRUE(Same(view.Map(), Fresh()));
    EXPECT_GT(view.Map().Max(), 1u);
    bench->Undo();
    EXPECT_TRUE(Same(view.Map(), Fresh())) << "after undo";
    bench->Redo();
    EXPECT_TRUE(Same(view.Map(), Fresh())) << "after redo";
    // An undone step replaced by another while the view was not asked.
    bench->Undo();
    Click(700, 200, Form1->RadioButton5);
    EXPECT_TRUE(Same(view.Map(), Fresh())) << "after a new press in place of an undone one";

    const QImage ordinary = RasterPicture(ContentOf(*Form1, bench->History()));
    QAction& entry = *bench->Action("density");
    EXPECT_TRUE(entry.isCheckable());
    entry.trigger();
    EXPECT_TRUE(entry.isChecked());
    EXPECT_TRUE(view.isVisible() || !Form1->isVisible());
    QTemporaryDir folder;
    ASSERT_TRUE(bench->SavePictureTo(folder.filePath("density.png")));
    const QImage saved = QImage(folder.filePath("density.png")).convertToFormat(QImage::Format_RGB32);
    // The main ray's first pixel, red in the ordinary drawing, has the density's colour.
    EXPECT_EQ(ordinary.pixel(201, 301), qRgb(255, 0, 0));
    EXPECT_EQ(saved.pixel(201, 301), view.Picture().pixel(201, 301));
    EXPECT_NE(saved.pixel(201, 301), qRgb(255, 255, 255));

    entry.trigger();
    EXPECT_FALSE(entry.isChecked());
    EXPECT_EQ(RasterPicture(ContentOf(*Form1, bench->History())), ordinary) << "the drawing is untouched";

    bench->Erase();
    EXPECT_EQ(view.Map().Max(), 0u);
    bench->Undo();
    EXPECT_TRUE(Same(view.Map(), Fresh())) << "an undone erase brings the rays back";
}

// A scene change re-traces the presses since the last erase in their place, and the view counts
// what the layer then shows: the re-trace alone.
TEST_F(DensityViewTest, AfterASceneChangeTheViewCountsTheRetraceAlone)
{
    Form1->RadioButton2->SetChecked(true);
    Click(200, 300, Form1->RadioButton4);
    Click(450, 500, Form1->RadioButton5);
    bench->Action("density")->trigger();
    const DensityView& view = bench->Density();
    ASSERT_GT(view.Map().Max(), 0u);
    ASSERT_TRUE(bench->Scenes().Open(QStringLiteral(PHOTONWALK_SCENE_CORPUS "/good-baffles.png")));
    EXPECT_TRUE(Same(view.Map(), Fresh())) << "after the scene change";
    bench->Undo();
    EXPECT_TRUE(Same(view.Map(), Fresh())) << "after its undo";
    bench->Redo();
    EXPECT_TRUE(Same(view.Map(), Fresh())) << "after its redo";
}

// On the screen, after each press, undo and erase with the view shown: the scene over the density
// picture and its legend, pixel for pixel, though only the changed part is repainted each time.
TEST_F(DensityViewTest, TheScreenShowsTheSceneOverTheDensityAfterEachRepaint)
{
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    bench->Action("density")->trigger();
    QApplication::processEvents();
    const DensityView& view = bench->Density();
    const auto expectScreen = [&](const char* after) {
        QApplication::processEvents();
        QPoint first;
        EXPECT_EQ(PixelsNotShowingTheLayers(view.Picture(), first), 0)
            << "after " << after << ", first wrong pixel at (" << first.x() << "," << first.y() << ")";
    };
    expectScreen("showing the view");
    const auto click = [&](TRadioButton* kind, TRadioButton* role, QPoint at) {
        kind->SetChecked(true);
        role->SetChecked(true);
        QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, at);
    };
    click(Form1->RadioButton2, Form1->RadioButton4, QPoint(200, 300));
    click(Form1->RadioButton2, Form1->RadioButton5, QPoint(450, 500));
    expectScreen("a scatter click");
    EXPECT_EQ(view.Map().ScaleTop(), 1000u);
    // Aimed the same way again and again, until the highest count passes 1000 and the scale changes.
    for (int i = 0; i < 8; ++i)
        click(Form1->RadioButton2, Form1->RadioButton5, QPoint(450, 500));
    EXPECT_EQ(view.Map().ScaleTop(), 10000u);
    expectScreen("a change of scale");
    click(Form1->RadioButton3, Form1->RadioButton5, QPoint(640, 120));
    expectScreen("a parallel click");
    bench->Undo();
    expectScreen("an undo");
    bench->Erase();
    expectScreen("an erase");
}

// A press with the view shown repaints the box of its rays, one rectangle, not the whole view.
TEST_F(DensityViewTest, APressRepaintsOnlyItsRaysBox)
{
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    bench->Action("density")->trigger();
    Form1->RadioButton1->SetChecked(true);
    Form1->RadioButton4->SetChecked(true);
    QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, QPoint(200, 300));
    QApplication::processEvents();
    struct PaintLog : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted |= static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } log;
    bench->Density().installEventFilter(&log);
    Form1->RadioButton5->SetChecked(true);
    QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, QPoint(300, 330)); // a short single ray
    QApplication::processEvents();
    bench->Density().removeEventFilter(&log);
    ASSERT_FALSE(log.painted.isEmpty());
    EXPECT_EQ(log.painted.rectCount(), 1);
    // The ray's vertices with its pen, and a pixel's margin.
    QRect rays;
    for (const TracedRay& ray : bench->History().Steps().Rays(bench->History().Done() - 1)) {
        const int reach = PenOf(ray.source).width + 2;
        for (const RayVertex& v : ray.vertices)
            rays |= QRect(static_cast<int>(v.x), static_cast<int>(v.y), 1, 1).adjusted(-reach, -reach, reach, reach);
    }
    EXPECT_LT(rays.width() * rays.height(), 100 * 100) << "a short ray";
    const QRect painted = log.painted.boundingRect();
    EXPECT_TRUE(rays.contains(painted)) << "painted " << painted.x() << "," << painted.y() << " " << painted.width()
                                        << "x" << painted.height();
}

// The layer is not drawn while the view covers it. Switching back draws it as the same steps drew
// it in the ordinary view, and undo from there still gives each step's layer.
TEST_F(DensityViewTest, SwitchingBackGivesTheLayerTheOrdinaryViewDrew)
{
    const auto run = [this](bool viewShown) {
        Form1->RadioButton2->SetChecked(true);
        Click(200, 300, Form1->RadioButton4);
        Click(450, 500, Form1->RadioButton5);
        if (viewShown)
            bench->Action("density")->trigger();
        Click(600, 400, Form1->RadioButton5);
        Form1->RadioButton3->SetChecked(true);
        Click(640, 120, Form1->RadioButton5);
        bench->Undo();
        bench->Erase();
        bench->Undo();
        Form1->RadioButton2->SetChecked(true);
        Click(700, 200, Form1->RadioButton5);
        EXPECT_TRUE(bench->Scenes().Open(QStringLiteral(PHOTONWALK_SCENE_CORPUS "/good-baffles.png")));
        // Single rays, past the steps at which the layer is kept whole.
        Form1->RadioButton1->SetChecked(true);
        for (int i = 0; i < 70; ++i)
            Click(300 + 5 * i, 600 - i, Form1->RadioButton5);
        if (viewShown)
            bench->Action("density")->trigger();
        std::vector<LayerState> layers;
        for (int undo = 0; undo < 12; ++undo) {
            layers.push_back(CaptureLayer(*Form1->Image1));
            bench->Undo();
        }
        return layers;
    };
    const std::vector<LayerState> ordinary = run(false);
    TearDown();
    SetUp();
    const std::vector<LayerState> covered = run(true);
    ASSERT_EQ(covered.size(), ordinary.size());
    for (std::size_t undo = 0; undo < ordinary.size(); ++undo) {
        SCOPED_TRACE(testing::Message() << "after " << undo << " undos");
        ASSERT_FALSE(ordinary[undo].empty);
        EXPECT_FALSE(covered[undo].empty);
        EXPECT_TRUE(covered[undo].pixels == ordinary[undo].pixels);
        EXPECT_EQ(covered[undo].pen.Color, ordinary[undo].pen.Color);
        EXPECT_EQ(covered[undo].pen.Width, ordinary[undo].pen.Width);
        EXPECT_EQ(covered[undo].brush.Color, ordinary[undo].brush.Color);
    }
}

// The view switched on or off while a press waits on its message (a refused start, whose ray still
// follows): the layer comes out as the ordinary view drew it.
TEST_F(DensityViewTest, SwitchingWhileAPressShowsItsMessageGivesTheLayerTheOrdinaryViewDrew)
{
    const auto run = [this](bool shownBefore, bool switchInMessage) {
        bool asked = false;
        SetBoxAnswerer([&](BoxKind, const QString&, const QString&) {
            asked = true;
            if (switchInMessage)
                bench->Action("density")->trigger();
        });
        Form1->RadioButton2->SetChecked(true);
        Click(200, 300, Form1->RadioButton4);
        if (shownBefore)
            bench->Action("density")->trigger();
        Click(450, 500, Form1->RadioButton5);
        Click(419, 475, Form1->RadioButton4); // a wall pixel
        EXPECT_TRUE(asked);
        EXPECT_FALSE(bench->History().Steps().Rays(bench->History().Done() - 1).empty()) << "the refused start's ray";
        if (bench->Density().Shown())
            bench->Action("density")->trigger();
        return CaptureLayer(*Form1->Image1);
    };
    const LayerState ordinary = run(false, false);
    struct Case {
        const char* name;
        bool shownBefore;
    };
    for (const Case& c : {Case{"switched on in the message", false}, Case{"switched off in the message", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const LayerState layer = run(c.shownBefore, true);
        EXPECT_TRUE(layer.pixels == ordinary.pixels);
        EXPECT_EQ(layer.pen.Color, ordinary.pen.Color);
        EXPECT_EQ(layer.brush.Color, ordinary.brush.Color);
    }
}

// --render with the density view and the names writes what the window saves with both shown after
// the same presses, a refused start among them: the view's counts, its legend in the window's font
// and the names' boxes, pixel for pixel.
TEST_F(DensityViewTest, TheCommandLineRendersTheViewWithTheNamesAsTheWindowSavesThem)
{
    Form1->RadioButton2->SetChecked(true);
    Click(200, 300, Form1->RadioButton4);
    Click(900, 320, Form1->RadioButton5);
    Form1->RadioButton3->SetChecked(true);
    Click(600, 234, Form1->RadioButton4);
    Click(950, 460, Form1->RadioButton5);
    bench->ToggleDensity();
    bench->SetLabels(true);
    QTemporaryDir folder;
    ASSERT_TRUE(bench->SavePictureTo(folder.filePath("window.png")));
    const ProgramRun run = RunProgram({"--render", "out.png", "--view", "density", "--labels", "--kind", "scatter", "--start",
                                       "200,300", "--end", "900,320", "--kind", "parallel", "--start", "600,234", "--end", "950,460"},
                                      folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage rendered = QImage(folder.filePath("out.png")).convertToFormat(QImage::Format_RGB32);
    const QImage window = QImage(folder.filePath("window.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(rendered, window);
    bench->ToggleDensity();
    ASSERT_TRUE(bench->SavePictureTo(folder.filePath("ordinary.png")));
    EXPECT_NE(rendered, QImage(folder.filePath("ordinary.png")).convertToFormat(QImage::Format_RGB32)) << "the view, not the drawing";
}
