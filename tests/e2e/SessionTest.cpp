// A person's session with the real window: picking points and getting the single ray, the
// scatter fan and the parallel beam where the tracers say they go; a start press off free space.
#include "E2eConfig.h"
#include "Expectations.h"
#include "ProgramTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sstream>

namespace e2e {
namespace {

std::string Where(const std::vector<QPoint>& points)
{
    std::ostringstream out;
    out << points.size() << " pixels, first:";
    for (std::size_t i = 0; i < std::min<std::size_t>(points.size(), 8); ++i)
        out << " (" << points[i].x() << "," << points[i].y() << ")";
    return out.str();
}

// The ray is on the screenshot wherever the scene leaves it visible. Rays that run almost wholly
// beside walls (a fan ray straight into the wall it starts at) leave too little to judge.
void ExpectRayShown(const QImage& shot, const TracedRay& ray, std::initializer_list<QRgb> colours, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(ray.Drawn()) << DescribeRay(ray);
    const Coverage coverage = RayCoverage(shot, ray, colours);
    if (coverage.eligible < 10)
        return;
    EXPECT_GE(coverage.Ratio(), 0.99) << coverage.hit << " of " << coverage.eligible
                                      << " points along the ray are inked; "
                                      << DescribeRay(ray);
}

std::vector<const TracedRay*> Pointers(const std::vector<TracedRay>& rays)
{
    std::vector<const TracedRay*> pointers;
    for (const TracedRay& ray : rays)
        if (ray.Drawn())
            pointers.push_back(&ray);
    return pointers;
}

bool HasVertexOn(const TracedRay& ray, MaterialCode material)
{
    for (const QPoint& v : ray.vertices)
        if (InsidePlane(v.x(), v.y()) && Scene().plane[v.x()][v.y()] == material)
            return true;
    return false;
}

// Along a horizontal stretch of a ray at row `y`, the columns whose pixels of `colour` form one
// run as thick as the pen and touching row y.
int ColumnsOfPenWidth(const QImage& shot, QRgb colour, int y, int fromX, int toX, int penWidth)
{
    int good = 0;
    for (int x = fromX; x <= toX; ++x) {
        int top = -1, bottom = -1, count = 0;
        for (int row = y - 4; row <= y + 4; ++row)
            if (ColourAt(shot, x, row) == colour) {
                if (top < 0)
                    top = row;
                bottom = row;
                ++count;
            }
        good += count == penWidth && bottom - top + 1 == penWidth && top <= y && y <= bottom;
    }
    return good;
}

// Red ink only where the main rays run (the 2-pixel pen reaches a little beside the line), blue
// only where the blue rays do.
void ExpectNothingElse(const QImage& shot, const std::vector<const TracedRay*>& red,
                       const std::vector<const TracedRay*>& blue)
{
    const auto strayRed = StrayPixels(shot, kRed, red, 2.2);
    EXPECT_TRUE(strayRed.empty()) << "red off the main rays: " << Where(strayRed);
    const auto strayBlue = StrayPixels(shot, kBlue, blue, 1.0);
    EXPECT_TRUE(strayBlue.empty()) << "blue off the blue rays: " << Where(strayBlue);
}

TEST_F(ProgramTest, PersonPicksPointsAndGetsSingleScatterAndParallelRays)
{
    ASSERT_TRUE(LaunchAndWaitForWindow());
    const QPoint start(200, 300);

    // A start press on free space inside the tube, then an end press to its right. The first press
    // draws nothing, but it is the drawing layer's first use, which whitens free space.
    const QImage picked = ClickAndWait(start, kSceneRect);
    EXPECT_FALSE(picked.isNull()) << "the first press did not whiten free space";
    if (!picked.isNull()) {
        const auto mismatches = SceneMismatches(picked, FreeSpace::Erased);
        EXPECT_TRUE(mismatches.empty()) << DescribeMismatches(picked, mismatches);
    }
    ASSERT_FALSE(ClickAndWait(QPoint(600, 300), kSceneRect).isNull());
    const QImage single = desktop.Screenshot(window, QStringLiteral("single"));
    const TracedRay toFocus = TraceMainRay(start.x(), start.y(), 1, 0);
    // Primary, diagonal, drawtube cover: the path the layout is made for.
    ASSERT_TRUE(HasVertexOn(toFocus, mcConcaveMirror)) << DescribeRay(toFocus);
    ASSERT_TRUE(HasVertexOn(toFocus, mcDiagonalMirror)) << DescribeRay(toFocus);
    ASSERT_EQ(toFocus.march.end, RayEnd::Absorbed);
    EXPECT_EQ(toFocus.vertices.back().y(), 95) << DescribeRay(toFocus);
    EXPECT_GE(toFocus.vertices.back().x(), 360);
    EXPECT_LE(toFocus.vertices.back().x(), 363);
    ExpectRayShown(single, toFocus, {kRed}, "single ray");
    EXPECT_GT(RayCoverage(single, toFocus, {kRed}).eligible, 1000);
    ExpectNothingElse(single, {&toFocus}, {});
    EXPECT_EQ(CountColour(single, kBlue), 0);
    // The main ray's pen is two pixels wide: its first stretch runs along row 300, clear of the
    // ray's later stretches between x 400 and 800.
    EXPECT_EQ(ColumnsOfPenWidth(single, kRed, 300, 400, 800, 2), 401);

    // Scatter: the next end press sends a ray under the diagonal into the lower wall, which fans
    // out blue: half the fan runs back into the tube, half straight into the wall.
    ASSERT_FALSE(ClickAndWait(controls::kScatter, controls::kKindGroup).isNull());
    const QPoint scatterEnd(450, 500);
    ASSERT_FALSE(ClickAndWait(scatterEnd, kSceneRect).isNull());
    const QImage scatter = desktop.Screenshot(window, QStringLiteral("scatter"));
    if (const QString readme = qEnvironmentVariable("PHOTONWALK_README_SCREENSHOT"); !readme.isEmpty()) {
        QDir().mkpath(QFileInfo(readme).path());
        QFile::remove(readme);
        EXPECT_TRUE(QFile::copy(OutputFile(CurrentTestName() + "-scatter.png"), readme));
    }
    double dx = 0, dy = 0;
    UnitDirection(start, scatterEnd, dx, dy);
    const TracedRay toWall = TraceMainRay(start.x(), start.y(), dx, dy);
    ASSERT_EQ(toWall.march.end, RayEnd::Absorbed) << DescribeRay(toWall);
    ASSERT_EQ(toWall.vertices.back().y(), 475) << DescribeRay(toWall);
    const std::vector<TracedRay> fan = ScatterFanOf(toWall);
    ASSERT_EQ(fan.size(), 126u);
    // The fan is drawn last, so blue may lie over the red rays.
    ExpectRayShown(scatter, toWall, {kRed, kBlue}, "main ray into the wall");
    ExpectRayShown(scatter, toFocus, {kRed, kBlue}, "earlier ray, still there");
    int judged = 0;
    for (std::size_t i = 0; i < fan.size(); ++i)
        if (fan[i].Drawn()) {
            judged += RayCoverage(scatter, fan[i], {kBlue}).eligible >= 10;
            ExpectRayShown(scatter, fan[i], {kBlue}, ("fan ray " + std::to_string(i)).c_str());
        }
    EXPECT_GT(judged, 50) << "too few fan rays run through free space to judge the fan";
    EXPECT_GT(CountColour(scatter, kBlue), 5000);
    ExpectNothingElse(scatter, {&toFocus, &toWall}, Pointers(fan));

    // Erase, then the parallel kind: ten blue rays beside the red one.
    ASSERT_FALSE(ClickAndWait(controls::kErase, kSceneRect).isNull());
    const QImage erased = desktop.Grab(window);
    EXPECT_TRUE(SceneMismatches(erased, FreeSpace::Erased).empty())
        << DescribeMismatches(erased, SceneMismatches(erased, FreeSpace::Erased));
    ASSERT_FALSE(ClickAndWait(controls::kParallel, controls::kKindGroup).isNull());
    ASSERT_FALSE(ClickAndWait(QPoint(600, 300), kSceneRect).isNull());
    const QImage parallel = desktop.Screenshot(window, QStringLiteral("parallel"));
    const std::vector<TracedRay> beam = ParallelBeamOf(start.x(), start.y(), 1, 0);
    ASSERT_EQ(beam.size(), 10u) << "every beam ray starts inside the picture here";
    ExpectRayShown(parallel, toFocus, {kRed, kBlue}, "main ray of the beam");
    for (std::size_t i = 0; i < beam.size(); ++i)
        ExpectRayShown(parallel, beam[i], {kBlue}, ("beam ray " + std::to_string(i)).c_str());
    ExpectNothingElse(parallel, {&toFocus}, Pointers(beam));
    // Blue pens are one pixel wide: the uppermost beam ray runs along row 260 to the primary.
    EXPECT_EQ(ColumnsOfPenWidth(parallel, kBlue, 260, 210, 320, 1), 111);

    // Back to a single ray and to the start role; a start press on the upper wall is refused, and
    // the same press still fires from the start point picked before.
    ASSERT_FALSE(ClickAndWait(controls::kErase, kSceneRect).isNull());
    ASSERT_FALSE(ClickAndWait(controls::kSingle, controls::kKindGroup).isNull());
    ASSERT_FALSE(ClickAndWait(controls::kPickStart, controls::kMouseGroup).isNull());
    const QPoint wall(500, 234);
    ASSERT_EQ(ColourAt(Scene().picture, wall), kBlack);
    ASSERT_TRUE(desktop.Click(window, wall));
    const auto box = WaitForMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(TextLines(desktop.Screenshot(*box, QStringLiteral("refusal"))), 1);
    // Until it is answered, nothing is traced.
    EXPECT_EQ(CountColour(desktop.Grab(window), kRed, QRect(0, 0, 280, 320)), 0);
    ASSERT_TRUE(AnswerMessageBox(*box));
    ASSERT_FALSE(WaitForRed().isNull()) << "no ray after the refusal";
    const QImage refused = desktop.Screenshot(window, QStringLiteral("refused-start"));
    UnitDirection(start, wall, dx, dy);
    const TracedRay fromStart = TraceMainRay(start.x(), start.y(), dx, dy);
    ExpectRayShown(refused, fromStart, {kRed}, "ray from the earlier start point");
    ExpectNothingElse(refused, {&fromStart}, {});
}

TEST_F(ProgramTest, FirstPressOfAllOnAWallIsRefusedAndFiresFromTheTopLeftPixel)
{
    ASSERT_TRUE(LaunchAndWaitForWindow());
    const QPoint wall(600, 476);
    ASSERT_EQ(ColourAt(Scene().picture, wall), kBlack);
    ASSERT_TRUE(desktop.Click(window, wall));
    const auto box = WaitForMessageBox();
    ASSERT_TRUE(box);
    ASSERT_TRUE(AnswerMessageBox(*box));
    ASSERT_FALSE(WaitForRed().isNull()) << "no ray after the refusal";
    const QImage shot = desktop.Screenshot(window, QStringLiteral("from-origin"));
    double dx = 0, dy = 0;
    UnitDirection(QPoint(0, 0), wall, dx, dy);
    const TracedRay fromOrigin = TraceMainRay(0, 0, dx, dy);
    ExpectRayShown(shot, fromOrigin, {kRed}, "ray from (0, 0)");
    EXPECT_GT(RayCoverage(shot, fromOrigin, {kRed}).eligible, 400);
    ExpectNothingElse(shot, {&fromOrigin}, {});
}

} // namespace
} // namespace e2e
