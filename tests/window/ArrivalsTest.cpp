// The light reaching the eyepiece: a hand-made fixture pixel by pixel, the view's marks against the
// report's fates for a scatter press and a starlight, the view in the window (menu, screen, export,
// remembering) and the aim preview's marks.
#include "document/arrivals/ArrivalsLook.h"
#include "document/arrivals/ArrivalsPicture.h"
#include "document/arrivals/SessionArrivals.h"
#include "document/counts/CountsReport.h"
#include "document/drawing/PictureContent.h"
#include "window/app/settings/ProgramSettings.h"
#include "window/export/WindowContent.h"
#include "window/preview/AimPreview.h"
#include "window/preview/PreviewPicture.h"
#include "program/commandline/CommandLine.h"
#include "tests/support/BenchFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenLayers.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr PixelRect kEyepiece{336, 95, 385, 95};
constexpr QRgb kVeilOverWhite = qRgb(255, 255, 255);
// A scatter press from (200, 300) whose fan sends some rays up the drawtube into the eyepiece.
const QPoint ScatterEnd(450, 500);

TracedRay Ray(std::vector<RayVertex> vertices, RaySource source, RayEnd end)
{
    const int segments = static_cast<int>(vertices.size()) - (end == RayEnd::Absorbed || end == RayEnd::LeftPicture ? 1 : 0);
    const RayRole role = source == RaySource::PressMain || source == RaySource::StarlightMain ? RayRole::Main : RayRole::Secondary;
    return {role, {end, segments, 0, 0, 0, 0, 1}, std::move(vertices), source};
}

Pixels Coloured(const QImage& image, QRgb colour)
{
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                pixels.insert({x, y});
    return pixels;
}

// The pixels of `rays`' cores in the marked pen, worked out from the line raster alone.
Pixels Cores(const std::vector<const TracedRay*>& rays)
{
    Pixels pixels;
    for (const TracedRay* ray : rays)
        for (int j = 1; j <= ray->march.segments; ++j)
            ForEachLinePixel({static_cast<int>(ray->vertices[j - 1].x), static_cast<int>(ray->vertices[j - 1].y)},
                             {static_cast<int>(ray->vertices[j].x), static_cast<int>(ray->vertices[j].y)},
                             PenOf(ray->source).width + kArrivalWidening, [&](int x, int y) {
                                 if (x >= 0 && x < 1000 && y >= 0 && y < 700)
                                     pixels.insert({x, y});
                             });
    return pixels;
}

} // namespace

// Only a drawn ray absorbed on a pixel of the eyepiece is marked: not one absorbed beside it, one
// that crosses it and leaves the picture, or one abandoned there. Each marked ray's core is its pen
// two pixels wider, inside an edge two further, over the veil.
TEST(ArrivalsPicture, OnlyRaysAbsorbedInTheEyepieceAreMarkedPixelByPixel)
{
    const std::vector<TracedRay> rays{
        Ray({{350, 200}, {350, 95}}, RaySource::PressFan, RayEnd::Absorbed),            // arrives: x 349..351, rows 96..200
        Ray({{500, 200}, {500, 95}}, RaySource::PressFan, RayEnd::Absorbed),            // a wall beside the eyepiece
        Ray({{360, 200}, {360, 95}, {360, -1}}, RaySource::Beam, RayEnd::LeftPicture),   // crosses the eyepiece, leaves
        Ray({{365, 200}, {365, 95}}, RaySource::PressFan, RayEnd::StepCapReached),      // abandoned on it: not drawn
        Ray({{370, 300}, {370, 95}}, RaySource::PressMain, RayEnd::Absorbed),           // arrives, pen 2: x 368..371, rows 96..300
    };
    ArrivalsPicture picture;
    EXPECT_TRUE(picture.Mark(rays, std::nullopt).isEmpty()) << "no eyepiece, nothing arrives";
    EXPECT_EQ(picture.Marked(), 0);
    const QRect changed = picture.Mark(rays, kEyepiece);
    EXPECT_EQ(picture.Marked(), 2);
    EXPECT_EQ(changed, QRect(QPoint(348, 96), QPoint(372, 300))) << "the edges: 5 and 6 pixels across";

    Pixels cores;
    for (int y = 96; y <= 200; ++y)
        for (int x = 349; x <= 351; ++x)
            cores.insert({x, y});
    for (int y = 96; y <= 300; ++y)
        for (int x = 368; x <= 371; ++x)
            cores.insert({x, y});
    const QImage image = picture.Image();
    EXPECT_EQ(Coloured(image, kArrivalColour), cores);
    EXPECT_EQ(cores.size(), 105u * 3 + 205u * 4);
    for (const auto [x, y] : {std::pair{348, 150}, {352, 150}, {367, 250}, {372, 250}})
        EXPECT_EQ(image.pixel(x, y), kArrivalEdgeColour) << x << "," << y;
    for (const auto [x, y] : {std::pair{347, 150}, {353, 150}, {500, 150}, {360, 150}, {365, 150}, {350, 95}, {350, 201}})
        EXPECT_EQ(image.pixel(x, y), kArrivalVeil) << x << "," << y;

    // Over white the veil leaves white; over a blue fan ray it fades it toward white, keeping its hue.
    QImage layer(4, 1, QImage::Format_RGB32);
    layer.fill(Qt::white);
    layer.setPixel(1, 0, qRgb(0, 0, 255));
    layer.setPixel(2, 0, qRgb(255, 0, 0));
    QPainter(&layer).drawImage(0, 0, image, 0, 0, 4, 1);
    EXPECT_EQ(layer.pixel(0, 0), kVeilOverWhite);
    EXPECT_EQ(layer.pixel(1, 0), qRgb(166, 166, 255));
    EXPECT_EQ(layer.pixel(2, 0), qRgb(255, 166, 166));

    EXPECT_EQ(picture.Clear(), changed);
    EXPECT_EQ(picture.Marked(), 0);
    EXPECT_TRUE(Coloured(picture.Image(), kArrivalVeil).size() == 1000u * 700u) << "the veil alone again";
}

namespace {

class ArrivalsTest : public BenchTest {
protected:
    void TearDown() override
    {
        // Remembered across the tests' windows otherwise.
        ProgramSettings().remove(QStringLiteral("view/arrivals"));
        BenchTest::TearDown();
    }

    // The last step's fates as the report gives them, in traced order: a press's main ray and then
    // its fan or beam; a starlight's main rays, each followed by its fan.
    std::vector<QString> ReportedFates() const
    {
        const Session& session = bench->History();
        const QJsonArray actions = CountsReport(session.Steps(), session.Done(), QString(), kEyepiece).object()["actions"].toArray();
        const QJsonObject last = actions.last().toObject();
        std::vector<QString> fates;
        const auto addSecondary = [&](const QJsonValue& secondary) {
            if (secondary.isObject())
                for (const QJsonValue& ray : secondary.toObject()["rays"].toArray())
                    fates.push_back(ray.toObject()["fate"].toString());
        };
        if (last["action"].toString() == QLatin1String("starlight")) {
            for (const QJsonValue& main : last["rays"].toArray()) {
                fates.push_back(main.toObject()["fate"].toString());
                addSecondary(main.toObject()["secondary"]);
            }
        } else {
            fates.push_back(last["main"].toObject()["fate"].toString());
            addSecondary(last["secondary"]);
        }
        return fates;
    }

    // The view's marks against the report for the last step, the only one shown: as many marked
    // rays as the report has rays in the eyepiece, and the marked colour exactly on their cores.
    void ExpectMarksAsTheReport(int atLeast)
    {
        const Session& session = bench->History();
        const TracedRays rays = session.Steps().Rays(session.Done() - 1);
        const std::vector<QString> fates = ReportedFates();
        ASSERT_EQ(fates.size(), rays.size());
        std::vector<const TracedRay*> arriving;
        for (std::size_t i = 0; i < rays.size(); ++i)
            if (fates[i] == QLatin1String("eyepiece"))
                arriving.push_back(&rays[i]);
        ASSERT_GE(static_cast<int>(arriving.size()), atLeast);
        const ArrivalsPicture& picture = bench->Arrivals().Picture();
        EXPECT_EQ(picture.Marked(), static_cast<int>(arriving.size()));
        EXPECT_EQ(Coloured(picture.Image(), kArrivalColour), Cores(arriving));
    }
};

} // namespace

TEST_F(ArrivalsTest, AScatterPressMarksTheFanRaysTheReportSendsToTheEyepiece)
{
    bench->SetArrivals(true);
    Form1->RadioButton2->SetChecked(true);
    Click(200, 300, Form1->RadioButton4);
    Click(ScatterEnd.x(), ScatterEnd.y(), Form1->RadioButton5);
    ExpectMarksAsTheReport(2);
}

TEST_F(ArrivalsTest, AStarlightMarksTheRaysTheReportSendsToTheEyepiece)
{
    bench->SetArrivals(true);
    bench->Starlight({0.5, 12});
    ExpectMarksAsTheReport(3);
}

// 表示 > 接眼部に届く光 is a checkable entry, remembered for the next window; shown, the screen has
// the scene over the veiled layer and its marks after each repaint, and a saved picture has them
// too; hidden again, the picture is the ordinary one, untouched.
TEST_F(ArrivalsTest, TheMenuEntryShowsTheMarksOnTheScreenAndInTheSavedPictureAndIsRemembered)
{
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Form1->RadioButton2->SetChecked(true);
    Click(200, 300, Form1->RadioButton4);
    Click(ScatterEnd.x(), ScatterEnd.y(), Form1->RadioButton5);
    const QImage ordinary = RasterPicture(ContentOf(*Form1, bench->History()));
    ASSERT_TRUE(Coloured(ordinary, kArrivalColour).empty());

    QAction& entry = *bench->Action("arrivals");
    EXPECT_TRUE(entry.isCheckable());
    EXPECT_FALSE(entry.isChecked());
    entry.trigger();
    EXPECT_TRUE(entry.isChecked());
    EXPECT_TRUE(bench->IsArrivals());
    EXPECT_TRUE(ProgramSettings().value(QStringLiteral("view/arrivals")).toBool());
    const ArrivalsView& view = bench->Arrivals();
    const auto expectScreen = [&](const char* after) {
        QApplication::processEvents();
        QImage beneath = Form1->Image1->Picture->Bitmap()->Image().convertToFormat(QImage::Format_RGB32);
        if (bench->IsArrivals())
            QPainter(&beneath).drawImage(0, 0, view.Picture().Image());
        QPoint first;
        EXPECT_EQ(PixelsNotShowingTheLayers(beneath, first), 0)
            << "after " << after << ", first wrong pixel at (" << first.x() << "," << first.y() << ")";
    };
    expectScreen("showing the view");
    const Pixels marked = Coloured(view.Picture().Image(), kArrivalColour);
    ASSERT_FALSE(marked.empty());
    Click(ScatterEnd.x() + 40, ScatterEnd.y(), Form1->RadioButton5);
    expectScreen("a scatter click");
    bench->Undo();
    expectScreen("an undo");
    EXPECT_EQ(Coloured(view.Picture().Image(), kArrivalColour), marked) << "the first click's marks alone";

    QTemporaryDir folder;
    ASSERT_TRUE(bench->SavePictureTo(folder.filePath("arrivals.png")));
    const QImage saved = QImage(folder.filePath("arrivals.png")).convertToFormat(QImage::Format_RGB32);
    const Pixels savedMarks = Coloured(saved, kArrivalColour);
    EXPECT_FALSE(savedMarks.empty());
    // The scene lies over some of the marks, none lie elsewhere.
    EXPECT_TRUE(std::includes(marked.begin(), marked.end(), savedMarks.begin(), savedMarks.end()));
    // The main ray's first pixel, red in the ordinary drawing, is faded toward white.
    EXPECT_EQ(ordinary.pixel(201, 301), qRgb(255, 0, 0));
    EXPECT_EQ(saved.pixel(201, 301), qRgb(255, 166, 166));

    entry.trigger();
    EXPECT_FALSE(entry.isChecked());
    EXPECT_FALSE(ProgramSettings().value(QStringLiteral("view/arrivals")).toBool());
    EXPECT_EQ(RasterPicture(ContentOf(*Form1, bench->History())), ordinary) << "the drawing is untouched";
    expectScreen("hiding the view");
}

// The next window opens with the view as the last one left it, and the preview marks its arriving
// rays while it is on.
TEST_F(ArrivalsTest, TheNextWindowOpensWithTheViewAsItWasLeft)
{
    bench->Action("arrivals")->trigger();
    BenchTest::TearDown();
    BenchTest::SetUp();
    EXPECT_TRUE(bench->IsArrivals());
    EXPECT_TRUE(bench->Action("arrivals")->isChecked());
    bench->Action("arrivals")->trigger();
    BenchTest::TearDown();
    BenchTest::SetUp();
    EXPECT_FALSE(bench->IsArrivals());
}

// With the view on, the aim preview marks the rays that would arrive exactly where the view marks
// them once the press is made (but where the start's cross lies over them); off, it marks none.
TEST_F(ArrivalsTest, ThePreviewMarksTheRaysThePressThenMarks)
{
    Form1->RadioButton2->SetChecked(true);
    Click(200, 300, Form1->RadioButton4);
    Form1->RadioButton5->SetChecked(true);
    bench->SetPreview(true);
    const auto aim = [&] {
        const QPointF at(ScatterEnd.x() + 0.5, ScatterEnd.y() + 0.5);
        QMouseEvent move(QEvent::MouseMove, at, Form1->Image2->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Form1->Image2, &move);
        QCoreApplication::processEvents();
    };
    aim();
    ASSERT_TRUE(bench->Preview().Shown());
    EXPECT_TRUE(Coloured(bench->Preview().Picture(), kArrivalColour).empty()) << "the view is off";
    const Pixels orange = Coloured(bench->Preview().Picture(), PreviewPicture::kRayColour);

    bench->SetArrivals(true);
    aim();
    ASSERT_TRUE(bench->Preview().Shown());
    const Pixels previewed = Coloured(bench->Preview().Picture(), kArrivalColour);
    const Pixels cross = Coloured(bench->Preview().Picture(), PreviewPicture::kStartColour);
    const int counted = bench->Preview().Counts()->eyepiece;
    ASSERT_GE(counted, 2);
    ASSERT_FALSE(previewed.empty());
    EXPECT_LT(Coloured(bench->Preview().Picture(), PreviewPicture::kRayColour).size(), orange.size()) << "the arriving rays are no longer orange";
    bench->History().Press(ScatterEnd.x(), ScatterEnd.y());
    Pixels marked = Coloured(bench->Arrivals().Picture().Image(), kArrivalColour);
    EXPECT_EQ(bench->Arrivals().Picture().Marked(), counted) << "the fan rays the status line counted";
    for (const auto& pixel : cross)
        marked.erase(pixel);
    EXPECT_EQ(previewed, marked);
}

// --view arrivals writes the picture the window saves with the view shown, pixel for pixel, and
// only that view: density and ordinary leave the marks out.
TEST_F(ArrivalsTest, TheCommandLineRendersTheViewAsTheWindowSavesIt)
{
    Form1->RadioButton2->SetChecked(true);
    Click(200, 300, Form1->RadioButton4);
    Click(ScatterEnd.x(), ScatterEnd.y(), Form1->RadioButton5);
    bench->SetArrivals(true);
    QTemporaryDir folder;
    ASSERT_TRUE(bench->SavePictureTo(folder.filePath("window.png")));
    const QString end = QStringLiteral("%1,%2").arg(ScatterEnd.x()).arg(ScatterEnd.y());
    const QStringList actions{"--kind", "scatter", "--start", "200,300", "--end", end};
    const ProgramRun run = RunProgram(QStringList{"--render", "arrivals.png", "--view", "arrivals"} + actions, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage rendered = QImage(folder.filePath("arrivals.png")).convertToFormat(QImage::Format_RGB32);
    const QImage window = QImage(folder.filePath("window.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(rendered.isNull());
    EXPECT_FALSE(Coloured(rendered, kArrivalColour).empty());
    EXPECT_EQ(rendered, window);

    const auto parsed = ParseCommandLine({"--render", "a.png", "--view", "arrivals"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(parsed));
    EXPECT_TRUE(std::get<Invocation>(parsed).arrivals);
    EXPECT_FALSE(std::get<Invocation>(parsed).density);
    for (const char* view : {"ordinary", "density"}) {
        const ProgramRun other = RunProgram(QStringList{"--render", "other.png", "--view", view} + actions, folder.path());
        ASSERT_EQ(other.exitCode, 0) << other.err.toStdString();
        EXPECT_TRUE(Coloured(QImage(folder.filePath("other.png")).convertToFormat(QImage::Format_RGB32), kArrivalColour).empty()) << view;
    }
}

// An eyepiece placed over the whole picture is a scene change: every drawn ray that did not leave
// the picture ends in it, the main ray and the fan's 106 + 2 absorbed rays of the report (18 leave);
// undo gives back the 2, redo the 109, the view shown all along.
TEST_F(ArrivalsTest, AnotherEyepieceMarksAgainWhatEndsInIt)
{
    bench->SetArrivals(true);
    Form1->RadioButton2->SetChecked(true);
    Click(200, 300, Form1->RadioButton4);
    Click(ScatterEnd.x(), ScatterEnd.y(), Form1->RadioButton5);
    const ArrivalsPicture& picture = bench->Arrivals().Picture();
    ASSERT_EQ(picture.Marked(), 2);
    bench->Scenes().SetEyepiece({0, 0, 999, 699});
    ASSERT_EQ(bench->History().Done(), 3u) << "one scene step";
    EXPECT_EQ(picture.Marked(), 1 + 106 + 2);
    bench->Undo();
    EXPECT_EQ(picture.Marked(), 2);
    bench->Redo();
    EXPECT_EQ(picture.Marked(), 1 + 106 + 2);
}
