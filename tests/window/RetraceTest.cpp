// Tracing the history again: every step gives exactly the rays it traced (march, vertices, pens),
// on the scene it was traced on, and the SVG export, the density view and the report see them all.
#include "document/counts/CountsReport.h"
#include "document/density/DensityMap.h"
#include "document/drawing/RayPens.h"
#include "window/densityview/DensityView.h"
#include "window/export/WindowContent.h"
#include "document/drawing/SavePicture.h"
#include "kernel/scene/ScenePlane.h"
#include "kernel/trace/TracePress.h"
#include "tests/support/BenchFixture.h"
#include "window/ui/StartPoint.h"
#include "window/workbench/Workbench.h"

#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

void ExpectSameRays(const std::vector<TracedRay>& again, const std::vector<TracedRay>& first, std::size_t step)
{
    ASSERT_EQ(again.size(), first.size()) << "step " << step;
    for (std::size_t r = 0; r < first.size(); ++r) {
        SCOPED_TRACE(testing::Message() << "step " << step << ", ray " << r);
        const TracedRay &a = again[r], &b = first[r];
        EXPECT_EQ(a.role, b.role);
        EXPECT_EQ(a.march.end, b.march.end);
        EXPECT_EQ(a.march.segments, b.march.segments);
        EXPECT_EQ(a.march.steps, b.march.steps);
        // Bit for bit: the same march, not a close one.
        EXPECT_EQ(a.march.x, b.march.x);
        EXPECT_EQ(a.march.y, b.march.y);
        EXPECT_EQ(a.march.dx, b.march.dx);
        EXPECT_EQ(a.march.dy, b.march.dy);
        EXPECT_EQ(a.source, b.source);
        ASSERT_EQ(a.vertices.size(), b.vertices.size());
        for (std::size_t v = 0; v < b.vertices.size(); ++v) {
            EXPECT_EQ(a.vertices[v].x, b.vertices[v].x) << v;
            EXPECT_EQ(a.vertices[v].y, b.vertices[v].y) << v;
        }
    }
}

std::optional<QImage> LayerNow()
{
    if (Form1->Image1->Picture->Empty())
        return std::nullopt;
    return Form1->Image1->Picture->Bitmap()->Image().copy();
}

class RetraceTest : public BenchTest {
protected:
    // Runs `action` as one step, which first traced `rays`.
    template <class Action>
    void Step(Action&& action, std::vector<TracedRay> rays = {})
    {
        action();
        traced.push_back(std::move(rays));
    }
    // The press traced as the window's handler traces it, on the scene in use, from StartPoint.
    void Click(int x, int y, TRadioButton* role, TRadioButton* kind)
    {
        role->SetChecked(true);
        kind->SetChecked(true);
        if (sinceErase.empty())
            firstStart = StartPoint;
        sinceErase.push_back({x, y, role == Form1->RadioButton4 ? MouseRole::Start : MouseRole::End,
                              kind == Form1->RadioButton2   ? RayKind::Scatter
                              : kind == Form1->RadioButton3 ? RayKind::Parallel
                                                            : RayKind::Single});
        const TraceScene& scene = *bench->Doc().SceneToTrace();
        TracedPress drawn = TracePress(scene.Plane(), scene.primary, scene.reflectance, sinceErase.back(), StartPoint);
        Step([&] { bench->History().Press(x, y); }, std::move(drawn.rays));
    }
    // A scene change traces the presses since the erase again on the new scene, each aimed from
    // where the one before left the start.
    void SceneStep(const QString& file)
    {
        Step([&] { ASSERT_TRUE(bench->Scenes().Open(file)); });
        TStartPoint start = firstStart;
        const TraceScene& scene = *bench->Doc().SceneToTrace();
        for (const PressInput& press : sinceErase) {
            const TracedPress again = TracePress(scene.Plane(), scene.primary, scene.reflectance, press, start);
            traced.back().insert(traced.back().end(), again.rays.begin(), again.rays.end());
            start = again.startAfter;
        }
    }
    // Every kind of press, a start the next scene refuses, a scene change over them, presses on
    // the new scene, an erase.
    void History()
    {
        Click(200, 300, Form1->RadioButton4, Form1->RadioButton1);
        Click(450, 500, Form1->RadioButton5, Form1->RadioButton2);
        Click(700, 260, Form1->RadioButton5, Form1->RadioButton3);
        Click(900, 350, Form1->RadioButton5, Form1->RadioButton1);
        Click(561, 245, Form1->RadioButton4, Form1->RadioButton2); // free here, a baffle there
        Click(950, 460, Form1->RadioButton5, Form1->RadioButton2);
        SceneStep(QStringLiteral(PHOTONWALK_SCENE_CORPUS "/good-baffles.png"));
        Click(300, 400, Form1->RadioButton5, Form1->RadioButton2);
        Click(120, 600, Form1->RadioButton5, Form1->RadioButton3);
        Step([&] { bench->Erase(); });
        sinceErase.clear();
        Click(600, 200, Form1->RadioButton5, Form1->RadioButton2);
        ASSERT_EQ(bench->History().Steps().size(), traced.size());
        ASSERT_EQ(bench->History().Steps()[6].kind, StepKind::Scene);
    }
    std::vector<std::vector<TracedRay>> traced; // per step, as first traced
    std::vector<PressInput> sinceErase;
    TStartPoint firstStart;
};

} // namespace

TEST_F(RetraceTest, EveryStepGivesExactlyTheRaysItTracedOnItsOwnScene)
{
    History();
    const Session& session = bench->History();
    ASSERT_TRUE(traced[4].empty()) << "the start taken on the built-in scene";
    const std::optional<QImage> layer = LayerNow();
    const QString start = Form1->Label1->Caption(), end = Form1->Label2->Caption();
    const TStartPoint startPoint = StartPoint;

    for (std::size_t i = 0; i < traced.size(); ++i)
        ExpectSameRays(session.Steps().Rays(i), traced[i], i);
    // All at once, the scene taken back for the first six and put again at the seventh.
    std::size_t count = 0;
    session.Steps().ForEachRays(0, session.Done(), [&](std::size_t i, const std::vector<TracedRay>& rays) {
        EXPECT_EQ(i, count++);
        ExpectSameRays(rays, traced[i], i);
    });
    EXPECT_EQ(count, traced.size());

    // The window is left as it was: scene, layer, start point, read-outs, role and kind.
    EXPECT_EQ(PlaneB[561][245], mcAbsorber) << "the opened scene is in use again";
    EXPECT_EQ(Form1->Caption(), "Photonwalk - good-baffles.png");
    EXPECT_EQ(LayerNow(), layer);
    EXPECT_EQ(StartPoint.x, startPoint.x);
    EXPECT_EQ(StartPoint.y, startPoint.y);
    EXPECT_EQ(Form1->Label1->Caption(), start);
    EXPECT_EQ(Form1->Label2->Caption(), end);
    EXPECT_TRUE(Form1->RadioButton5->Checked());
    EXPECT_TRUE(Form1->RadioButton2->Checked());
}

TEST_F(RetraceTest, TheReportGivesThePressesBeforeASceneChangeTheirOwnScenesRays)
{
    History();
    const Session& session = bench->History();
    const QJsonArray actions =
        CountsReport(session.Steps(), session.Done(), QString(), kBuiltInEyepiece).object()["actions"].toArray();
    // The scene step is no action of the user's: the report names the scene at its top.
    ASSERT_EQ(static_cast<std::size_t>(actions.size()), traced.size() - 1);
    EXPECT_EQ(actions[6].toObject()["at"].toArray(), (QJsonArray{300, 400})) << "the press after the scene change";
    // The scatter click into the lower wall, traced on the built-in scene.
    const QJsonArray vertices = actions[1].toObject()["main"].toObject()["vertices"].toArray();
    const TracedRay& main = traced[1].front();
    ASSERT_EQ(static_cast<std::size_t>(vertices.size()), main.vertices.size());
    for (std::size_t v = 0; v < main.vertices.size(); ++v) {
        EXPECT_EQ(vertices[static_cast<qsizetype>(v)].toArray()[0].toDouble(), main.vertices[v].x);
        EXPECT_EQ(vertices[static_cast<qsizetype>(v)].toArray()[1].toDouble(), main.vertices[v].y);
    }
    EXPECT_EQ(actions[1].toObject()["secondary"].toObject()["rays"].toArray().size(),
              static_cast<qsizetype>(traced[1].size() - 1));
}

// Back before the erase, the layer shows the scene step's re-trace and the two presses after it.
TEST_F(RetraceTest, TheSvgExportAndTheDensityViewSeeEveryShownRay)
{
    History();
    bench->Undo();
    bench->Undo();
    std::vector<const TracedRay*> shown;
    for (std::size_t i : {6u, 7u, 8u})
        for (const TracedRay& ray : traced[i])
            if (ray.Drawn())
                shown.push_back(&ray);
    ASSERT_GT(shown.size(), 300u);

    QTemporaryDir folder;
    const QString svgFile = folder.filePath(QStringLiteral("picture.svg"));
    ASSERT_EQ(SavePicture(ContentOf(*Form1, bench->History()), svgFile), std::nullopt);
    QFile file(svgFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument svg;
    ASSERT_TRUE(svg.setContent(file.readAll()));
    const QDomNodeList lines = svg.elementsByTagName(QStringLiteral("polyline"));
    ASSERT_EQ(static_cast<std::size_t>(lines.size()), shown.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QDomElement line = lines.at(i).toElement();
        const TracedRay& ray = *shown[static_cast<std::size_t>(i)];
        const int width = PenOf(ray.source).width;
        EXPECT_EQ(line.parentNode().toElement().attribute("stroke-width").toInt(), width) << i;
        const QStringList points = line.attribute("points").split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(static_cast<std::size_t>(points.size()), ray.vertices.size()) << i;
        const QStringList last = points.back().split(',');
        const double centre = width % 2 ? 0.5 : 0.0;
        EXPECT_EQ(last[0].toDouble(), static_cast<int>(ray.vertices.back().x) + centre) << i;
        EXPECT_EQ(last[1].toDouble(), static_cast<int>(ray.vertices.back().y) + centre) << i;
    }

    DensityMap expected;
    for (const TracedRay* ray : shown)
        expected.Count(*ray);
    expected.Settle();
    bench->ToggleDensity();
    const DensityMap& map = bench->Density().Map();
    ASSERT_EQ(map.Max(), expected.Max());
    for (int y = 0; y < kPlaneHeight; ++y)
        for (int x = 0; x < kPlaneWidth; ++x)
            ASSERT_EQ(map.At(x, y), expected.At(x, y)) << x << "," << y;
}
