// Counting where a press's rays ended: the fan of the built-in scene against its own march, the
// status line through presses, undo and redo, and the JSON report of the real program.
#include "document/counts/CountsText.h"
#include "document/counts/StepCounts.h"
#include "document/scenefile/BuiltInScene.h"
#include "kernel/scene/ScenePlane.h"
#include "document/scenefile/SaveScene.h"
#include "kernel/trace/ScatterFan.h"
#include "tests/support/BenchFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPlane.h"
#include "kernel/trace/TracePress.h"
#include "window/workbench/Workbench.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CountsTest : public BenchTest {
protected:
    // The usual scatter click: from (200, 300) towards (450, 500).
    void ScatterClick()
    {
        Form1->RadioButton2->SetChecked(true);
        Form1->RadioButton4->SetChecked(true);
        bench->History().Press(200, 300);
        Form1->RadioButton5->SetChecked(true);
        bench->History().Press(450, 500);
    }
};

} // namespace

TEST_F(CountsTest, TheFanCountsOfTheBuiltInSceneAreThoseOfItsOwnMarch)
{
    ScatterClick();
    const Session& session = bench->History();
    const StepCounts counts = CountSteps(session.Steps(), session.Done(), kBuiltInEyepiece);
    ASSERT_TRUE(counts.main);
    ASSERT_TRUE(counts.secondary);

    // The fan marched again from where the main ray was absorbed, and sorted by hand.
    const MarchResult main = session.Steps().Rays(session.Done() - 1).front().march;
    ASSERT_EQ(main.end, RayEnd::Absorbed);
    FateCounts expected;
    ForEachFanRay(main.x, main.y, main.dx, main.dy, [&](double x, double y, double dx, double dy) {
        RayPath path;
        const MarchResult ray = MarchRay(PlaneB, kBuiltInPrimary, x, y, dx, dy, kSecondaryVertexCap, path);
        const double endX = path.xs[ray.segments], endY = path.ys[ray.segments];
        if (!ray.Drawn())
            ++expected.abandoned;
        else if (ray.end == RayEnd::LeftPicture)
            ++expected.left;
        else if (static_cast<int>(endY) == 95 && endX >= 336 && endX < 386)
            ++expected.eyepiece;
        else
            ++expected.absorbed;
    });
    EXPECT_EQ(*counts.secondary, expected);
    EXPECT_EQ(counts.secondary->Total(), 126);
    EXPECT_GT(expected.eyepiece, 0) << "this click must send some light to the eyepiece";
    EXPECT_EQ(counts.sinceErase.Total(), 126) << "the fan's rays, not the main ray";
    EXPECT_EQ(counts.sinceErase.eyepiece, expected.eyepiece);
}

// A scene change re-traces the presses since the last erase in their place: the totals count the
// re-trace, not the old rays beside it.
TEST_F(CountsTest, AfterASceneChangeTheTotalsCountTheRetraceAlone)
{
    ScatterClick();
    ASSERT_TRUE(bench->Scenes().Open(QStringLiteral(PHOTONWALK_SCENE_CORPUS "/good-baffles.png")));
    const Session& session = bench->History();
    ASSERT_EQ(session.Steps().back().kind, StepKind::Scene);
    const StepCounts counts = CountSteps(session.Steps(), session.Done(), kBuiltInEyepiece);
    ASSERT_TRUE(counts.secondary);
    EXPECT_EQ(counts.sinceErase, *counts.secondary);
    EXPECT_EQ(counts.sinceErase.Total(), 126);
}

TEST_F(CountsTest, TheStatusLineSaysWhatAScatterClickTracedAndFollowsUndoRedoAndErase)
{
    StatusLine& status = bench->Status();
    EXPECT_EQ(status.Text(), QStringLiteral("まだ光線はありません"));
    ScatterClick();
    // The line gives the press's light reaching the eyepiece (what the wall scatters into it over
    // every direction, 0.00169, where the fan's two eyepiece rays sample 0.00248), the tooltip the
    // counts as well.
    const QString afterClick = QStringLiteral(
        "主光線: 壁で吸収 (419,475) ｜ 散乱 126 本: 接眼部に届いた光 直接 0 %・迷光 0.169 % ｜ 消去後の合計: 接眼部 2 / 126 本");
    EXPECT_EQ(status.Text(), afterClick);
    EXPECT_EQ(status.toolTip(),
              QStringLiteral("Main ray: absorbed by a wall (419,475) | Scatter 126 rays: eyepiece 2, wall 106, left the "
                             "picture 18, abandoned 0 | light reaching the eyepiece: direct 0 %, scattered 0.169 % | Since "
                             "the last erase: eyepiece 2 / 126 rays"));

    bench->Undo();
    EXPECT_EQ(status.Text(), QStringLiteral("始点 (200,300) ｜ 消去後の合計: 接眼部 0 / 0 本"));
    bench->Redo();
    EXPECT_EQ(status.Text(), afterClick);

    // A second click adds to the totals; an erase starts them again.
    bench->History().Press(450, 500);
    EXPECT_TRUE(status.Text().endsWith(QStringLiteral("消去後の合計: 接眼部 4 / 252 本"))) << status.Text().toStdString();
    bench->Erase();
    EXPECT_EQ(status.Text(), QStringLiteral("消去しました ｜ 消去後の合計: 接眼部 0 / 0 本"));
}

// A scene flocked to 1 %, opened in the window: its press sends a fifth of the scattered light
// of the built-in walls' 5 %, in the status line and in the counts behind it; painting a wall
// pixel's red byte is heeded as soon as the wall is painted.
TEST_F(CountsTest, TheWindowTracesWithTheScenesReflectance)
{
    ScatterClick();
    const Session& session = bench->History();
    const double paint = CountSteps(session.Steps(), session.Done(), kBuiltInEyepiece).share.value().Scattered();
    ASSERT_GT(paint, 0);

    QTemporaryDir folder;
    Scene flocked = BuiltInScene();
    flocked.metadata.reflectance = 0.01;
    const QString path = folder.filePath(QStringLiteral("flocked.png"));
    ASSERT_FALSE(SaveSceneFile(path, flocked));
    ASSERT_TRUE(bench->Scenes().Open(path));
    bench->History().Press(450, 500);
    const double flock = CountSteps(session.Steps(), session.Done(), kBuiltInEyepiece).share.value().Scattered();
    EXPECT_NEAR(flock, paint / 5, 1e-12 * paint);
    EXPECT_TRUE(bench->Status().Text().contains(QStringLiteral("迷光 0.0338 %"))) << bench->Status().Text().toStdString();

    // The wall the main ray ends on, (419, 475), painted with red 255: it sends all it absorbs.
    flocked.picture.setPixelColor(419, 475, QColor(255, 0, 0));
    ASSERT_FALSE(SaveSceneFile(path, flocked));
    ASSERT_TRUE(bench->Scenes().Open(path));
    bench->History().Press(450, 500);
    const double white = CountSteps(session.Steps(), session.Done(), kBuiltInEyepiece).share.value().Scattered();
    EXPECT_NEAR(white, paint * 20, 1e-5 * paint);
}

TEST_F(CountsTest, TheStatusLineLiesBelowThePanelWhichKeepsItsSize)
{
    StatusLine& status = bench->Status();
    EXPECT_EQ(Form1->Panel1->size(), QSize(1000, 745));
    // The panel's place in the window (it lies in the view that scrolls it when the window is small).
    const QRect panel(Form1->Panel1->mapTo(Form1, QPoint(0, 0)), Form1->Panel1->size());
    EXPECT_EQ(status.geometry().top(), panel.bottom() + 1);
    EXPECT_GE(status.width(), 1000);
    EXPECT_EQ(Form1->height(), panel.bottom() + 1 + status.height());
}

TEST(CountsText, EveryFateHasItsWords)
{
    const Step press{StepKind::Press, {5, 6, MouseRole::End, RayKind::Parallel}, {}, {}, {}, {}};
    struct Case {
        RayFate fate;
        const char* japanese;
        const char* english;
    };
    const Case cases[] = {
        {{.kind = FateKind::Eyepiece, .end = {340, 95}}, "主光線: 接眼部に到達 (340,95)", "Main ray: reached the eyepiece (340,95)"},
        {{.kind = FateKind::LeftPicture, .end = {-1, 20}, .edge = PictureEdge::Left},
         "主光線: 画面外へ (左) (-1,20)", "Main ray: left the picture (left) (-1,20)"},
        {{.kind = FateKind::LeftPicture, .end = {20, 700}, .edge = PictureEdge::Bottom},
         "主光線: 画面外へ (下) (20,700)", "Main ray: left the picture (bottom) (20,700)"},
        {{.kind = FateKind::Abandoned, .cap = MarchCap::Vertex}, "主光線: 打ち切り（折れ点の上限）", "Main ray: abandoned (vertex cap)"},
        {{.kind = FateKind::Abandoned, .cap = MarchCap::Step}, "主光線: 打ち切り（歩数の上限）", "Main ray: abandoned (step cap)"},
    };
    for (const Case& c : cases) {
        StepCounts counts{&press, press.press, c.fate, FateCounts{1, 2, 3, 4}, FateCounts{5, 0, 0, 6}, std::nullopt};
        EXPECT_EQ(CountsText(counts, CountsLanguage::Japanese),
                  QString::fromUtf8(c.japanese) +
                      QStringLiteral(" ｜ 平行線 10 本: 接眼部 1・壁 2・画面外 3・打ち切り 4 ｜ 消去後の合計: 接眼部 5 / 11 本"));
        EXPECT_EQ(CountsText(counts, CountsLanguage::English),
                  QString::fromUtf8(c.english) +
                      QStringLiteral(" | Parallel 10 rays: eyepiece 1, wall 2, left the picture 3, abandoned 4 | Since "
                                     "the last erase: eyepiece 5 / 11 rays"));
    }
}


// The shares in per cent to three digits: in the line in place of the counts, in the tooltip beside them.
TEST(CountsText, TheLineGivesTheSharesOfLightAndTheTooltipTheCountsToo)
{
    const Step single{StepKind::Press, {5, 6, MouseRole::End, RayKind::Single}, {}, {}, {}, {}};
    const Step beam{StepKind::Press, {5, 6, MouseRole::End, RayKind::Parallel}, {}, {}, {}, {}};
    const RayFate eyepiece{.kind = FateKind::Eyepiece, .end = {340, 95}};
    const RayFate wall{.kind = FateKind::Absorbed, .end = {419, 475}};
    EyepieceShare all{1, 1, 0}, fourOfEleven{11, 4, 0}, scattered{1, 0, 0.000123456};
    struct Case {
        StepCounts counts;
        const char* line;
        const char* tip;
    };
    const Case cases[] = {
        {{&single, single.press, eyepiece, std::nullopt, {}, all},
         "主光線: 接眼部に到達 (340,95) ｜ 接眼部に届いた光 直接 100 %・迷光 0 % ｜ 消去後の合計: 接眼部 0 / 0 本",
         "Main ray: reached the eyepiece (340,95) | light reaching the eyepiece: direct 100 %, scattered 0 % | Since the last "
         "erase: eyepiece 0 / 0 rays"},
        {{&beam, beam.press, eyepiece, FateCounts{3, 7, 0, 0}, {3, 7, 0, 0}, fourOfEleven},
         "主光線: 接眼部に到達 (340,95) ｜ 平行線 10 本: 接眼部に届いた光 直接 36.4 %・迷光 0 % ｜ 消去後の合計: 接眼部 3 / 10 本",
         "Main ray: reached the eyepiece (340,95) | Parallel 10 rays: eyepiece 3, wall 7, left the picture 0, abandoned 0 | "
         "light reaching the eyepiece: direct 36.4 %, scattered 0 % | Since the last erase: eyepiece 3 / 10 rays"},
        {{&single, single.press, wall, std::nullopt, {}, scattered},
         "主光線: 壁で吸収 (419,475) ｜ 接眼部に届いた光 直接 0 %・迷光 0.0123 % ｜ 消去後の合計: 接眼部 0 / 0 本",
         "Main ray: absorbed by a wall (419,475) | light reaching the eyepiece: direct 0 %, scattered 0.0123 % | Since the "
         "last erase: eyepiece 0 / 0 rays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CountsText(c.counts, CountsLanguage::Japanese), QString::fromUtf8(c.line));
        EXPECT_EQ(CountsText(c.counts, CountsLanguage::English, CountsPlace::Tooltip), QString::fromUtf8(c.tip));
    }
}

TEST(CountsReport, TheReportOfAScatterClickReadsBack)
{
    QTemporaryDir folder;
    const ProgramRun run = RunProgram({"--report", "-", "--kind", "scatter", "--start", "200,300", "--end", "450,500", "--erase"},
                            folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "without --render only the report is written";
    QJsonParseError error{};
    const QJsonObject report = QJsonDocument::fromJson(run.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();

    EXPECT_EQ(report["scene"].toString(), QStringLiteral("built-in"));
    EXPECT_EQ(report["eyepiece"].toArray(), (QJsonArray{336, 95, 385, 95}));
    const QJsonArray actions = report["actions"].toArray();
    ASSERT_EQ(actions.size(), 3);

    const QJsonObject start = actions[0].toObject();
    EXPECT_EQ(start["action"].toString(), QStringLiteral("start"));
    EXPECT_EQ(start["at"].toArray(), (QJsonArray{200, 300}));
    EXPECT_TRUE(start["main"].isNull());
    EXPECT_TRUE(start["secondary"].isNull());

    const QJsonObject end = actions[1].toObject();
    EXPECT_EQ(end["action"].toString(), QStringLiteral("end"));
    EXPECT_EQ(end["kind"].toString(), QStringLiteral("scatter"));
    const QJsonObject main = end["main"].toObject();
    EXPECT_EQ(main["fate"].toString(), QStringLiteral("absorbed"));
    EXPECT_EQ(main["end"].toArray(), (QJsonArray{419, 475}));
    const QJsonArray vertices = main["vertices"].toArray();
    ASSERT_GE(vertices.size(), 2);
    EXPECT_EQ(vertices.first().toArray(), (QJsonArray{200, 300}));
    EXPECT_EQ(vertices.last().toArray()[0].toInt(), 419);

    const QJsonObject secondary = end["secondary"].toObject();
    const QJsonObject counts = secondary["counts"].toObject();
    EXPECT_EQ(counts, (QJsonObject{{"eyepiece", 2}, {"absorbed", 106}, {"left", 18}, {"abandoned", 0}}));
    const QJsonArray rays = secondary["rays"].toArray();
    ASSERT_EQ(rays.size(), 126);
    std::map<QString, int> byFate;
    for (const QJsonValue& ray : rays) {
        const QJsonObject object = ray.toObject();
        ++byFate[object["fate"].toString()];
        if (object["fate"] == QStringLiteral("left")) {
            EXPECT_TRUE(object["edge"].isString());
        }
        if (object["fate"] == QStringLiteral("eyepiece")) {
            EXPECT_EQ(object["end"].toArray()[1].toInt(), 95);
        }
    }
    EXPECT_EQ(byFate[QStringLiteral("eyepiece")], 2);
    EXPECT_EQ(byFate[QStringLiteral("left")], 18);

    // The fan carries the built-in walls' 5 % between its rays; the press's share is what the wall
    // scatters into the eyepiece over every direction, its main ray having been absorbed.
    double total = 0, intoEyepiece = 0;
    int dark = 0;
    for (const QJsonValue& ray : rays) {
        const double weight = ray.toObject()["weight"].toDouble(-1);
        EXPECT_GE(weight, 0);
        total += weight;
        dark += weight == 0;
        if (ray.toObject()["fate"] == QStringLiteral("eyepiece"))
            intoEyepiece += weight;
    }
    EXPECT_NEAR(total, 0.05, 1e-15);
    EXPECT_GE(dark, 62) << "the rays into the wall carry nothing";
    EXPECT_GT(intoEyepiece, 0);
    const EyepieceView view{kBuiltInEyepiece};
    const TestPlane telescope = TestPlane::Telescope();
    const TracedPress traced =
        TracePress(telescope.cells(), kBuiltInPrimary, SceneReflectance{}, {450, 500, MouseRole::End, RayKind::Scatter}, {200, 300}, &view);
    EXPECT_GT(traced.rays.front().scattered.eyepiece, 0);
    EXPECT_EQ(end["eyepiece_share"].toDouble(-1), traced.rays.front().scattered.eyepiece);
    EXPECT_EQ(end["accepted_share"].toDouble(-1), end["eyepiece_share"].toDouble(-2)) << "the built-in eyepiece takes every direction";
    EXPECT_TRUE(start["eyepiece_share"].isNull()) << "a press that traced nothing sent no light";

    EXPECT_EQ(actions[2].toObject()["action"].toString(), QStringLiteral("erase"));
}

// A parallel press sends its main ray and every beam ray in with a whole share each.
TEST(CountsReport, AParallelPressSharesItsLightAmongTheMainAndBeamRays)
{
    QTemporaryDir folder;
    const ProgramRun run = RunProgram({"--report", "-", "--kind", "parallel", "--start", "100,350", "--end", "200,350"}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject end = QJsonDocument::fromJson(run.out).object()["actions"].toArray()[1].toObject();
    const QJsonArray rays = end["secondary"].toObject()["rays"].toArray();
    ASSERT_EQ(rays.size(), 10);
    int reached = end["main"].toObject()["fate"] == QStringLiteral("eyepiece") ? 1 : 0;
    for (const QJsonValue& ray : rays) {
        EXPECT_EQ(ray.toObject()["weight"].toDouble(), 1);
        reached += ray.toObject()["fate"] == QStringLiteral("eyepiece");
    }
    EXPECT_GT(reached, 0);
    EXPECT_EQ(end["eyepiece_share"].toDouble(-1), reached / 11.0);
}

TEST(CountsReport, WrittenBesideThePictureOrRefusedWithTheReason)
{
    QTemporaryDir folder;
    const ProgramRun both = RunProgram({"--render", "out.png", "--report", "report.json", "--end", "450,500"}, folder.path());
    ASSERT_EQ(both.exitCode, 0) << both.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("out.png")));
    QFile file(folder.filePath("report.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object()["actions"].toArray().size(), 1);

    const ProgramRun refused = RunProgram({"--report", "missing/report.json"}, folder.path());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("missing/report.json"))) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("missing")));
}

// A main ray that lands on the eyepiece still draws its fan (the original draws it), but the eye
// has taken its light: the share is the main ray's one unit, never more, at any reflectance.
TEST(CountsReport, AFanFromTheEyepieceCarriesNoLightAndNoShareExceedsOne)
{
    QTemporaryDir folder;
    const ProgramRun run = RunProgram({"--report", "-", "--kind", "scatter", "--start", "200,300", "--end", "900,320"}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray actions = QJsonDocument::fromJson(run.out).object()["actions"].toArray();
    ASSERT_EQ(actions.size(), 2);
    const QJsonObject end = actions[1].toObject();
    EXPECT_EQ(end["main"].toObject()["fate"].toString(), QStringLiteral("eyepiece"));
    EXPECT_EQ(end["secondary"].toObject()["rays"].toArray().size(), 126) << "the fan is still drawn";
    EXPECT_EQ(end["eyepiece_share"].toDouble(-1), 1.0);
    EXPECT_EQ(end["accepted_share"].toDouble(-1), 1.0);

    // The same click traced on a white tube: every wall reflects all it absorbs.
    const TestPlane telescope = TestPlane::Telescope();
    const EyepieceView view{kBuiltInEyepiece};
    const TracedPress white =
        TracePress(telescope.cells(), kBuiltInPrimary, SceneReflectance{1, {}}, {900, 320, MouseRole::End, RayKind::Scatter}, {200, 300}, &view);
    const EyepieceShare share = ShareOf(RayKind::Scatter, white.rays, kBuiltInEyepiece);
    EXPECT_EQ(share.Total(), 1.0);
    EXPECT_EQ(share.scattered, 0);
}

// A scene that names a cone: the status line gives the accepted share beside the others, and of a
// star 10 degrees off the axis the cone of 10 degrees takes all the direct light but little of the
// stray light, as the study counts it.
TEST_F(CountsTest, TheStatusLineGivesTheAcceptedShareWhereTheSceneNamesACone)
{
    QTemporaryDir folder;
    Scene cone = BuiltInScene();
    cone.metadata.acceptanceDeg = 10;
    const QString path = folder.filePath(QStringLiteral("cone.png"));
    ASSERT_FALSE(SaveSceneFile(path, cone));
    ScatterClick();
    EXPECT_FALSE(bench->Status().Text().contains(QStringLiteral("受光角内"))) << "the built-in scene names no cone";
    ASSERT_TRUE(bench->Scenes().Open(path));
    bench->Starlight({10, 1});
    const Session& session = bench->History();
    const EyepieceShare share = CountSteps(session.Steps(), session.Done(), kBuiltInEyepiece).share.value();
    ASSERT_GT(share.scattered, 0);
    EXPECT_LT(share.accepted - share.direct, 0.5 * share.scattered);
    EXPECT_GE(share.accepted, share.direct);
    const QString accepted = QStringLiteral("受光角内 %1 %").arg(QString::number(share.Accepted() * 100, 'g', 3));
    EXPECT_TRUE(bench->Status().Text().contains(accepted)) << bench->Status().Text().toStdString();
}
