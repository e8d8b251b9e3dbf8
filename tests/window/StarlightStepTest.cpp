// Starlight over the real window: 解析 > 星の光… as one step that undo takes back, its counts, its
// density, its report, its re-trace on a changed scene, and --starlight on the command line.
#include "program/commandline/CommandLine.h"
#include "document/counts/CountsReport.h"
#include "document/counts/StepCounts.h"
#include "document/density/SessionDensity.h"
#include "window/export/WindowContent.h"
#include "kernel/scene/ScenePlane.h"
#include "kernel/scene/ScenePrimary.h"
#include "document/scenefile/Materials.h"
#include "document/scenefile/StudyPlaces.h"
#include "window/starlight/StarlightDialog.h"
#include "window/statusline/StatusLine.h"
#include "kernel/study/Starlight.h"
#include "kernel/study/StrayLightStudy.h"
#include "tests/support/BenchFixture.h"
#include "tests/support/ParseRefusal.h"
#include "tests/support/ProgramRun.h"
#include "kernel/trace/MaterialBytes.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Checks one starlight from several sides: the menu dialog, the step history, the density map, the
// picture export, a scene change and the command line. The tests compare what the window holds
// with an independent reckoning, either a direct TraceStarlight call or RunStudy at the same angle
// through Study. Both read the scene as it stands when called, so they must run while the wanted
// scene is in use. For a dialog, the answer is queued with WithDialog first and the menu entry
// triggered after it.
class StarlightStepTest : public BenchTest {};

// Answers the dialog the menu entry opens, once it is shown.
void WithDialog(std::function<void(StarlightDialog&)> answer)
{
    // The zero timer fires in the event loop the dialog runs while open, so this must be called
    // before the menu entry is triggered. The answer is captured by copy because this function has
    // returned by the time it runs.
    QTimer::singleShot(0, [answer] {
        // The cast gives null both when no modal widget is up and when it is some other dialog.
        // The assertion then leaves just this lambda, not the test.
        auto* dialog = dynamic_cast<StarlightDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the menu entry opens the starlight's dialog";
        answer(*dialog);
    });
}

void Press(StarlightDialog& dialog, QDialogButtonBox::StandardButton which)
{
    // Finds the box by type and the button by its standard role, so the press does not depend on
    // the button's text or language.
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

// The study of the scene in use at one angle, as 迷光の角度特性… runs it.
AngleCounts Study(const Document& document, double angle)
{
    const StudyPlaces places = StudyPlacesOf(document.SceneInUse().metadata);
    // The materials come from PlaneB while the places and reflectance come from the document, so
    // both must describe the same scene at this moment.
    const MaterialBytes bytes(PlaneB);
    const double angles[] = {angle};
    // One angle goes in, so the one result is at index 0.
    return RunStudy({bytes, places.primary, places.eyepiece, places.entrance, ReflectanceOf(document.SceneInUse())}, angles)[0];
}

// A direct hit counts as 1 and scattered light by its weight, over the main rays. With 200 rays, 3
// direct hits and a fan weight of 1.0 the share is 4 / 200 = 0.02.
double TotalShare(const AngleCounts& c) { return (c.directEyepiece + c.fanEyepieceWeight) / static_cast<double>(c.rays); }

// Three significant digits, not three decimals: 0.012345 gives "1.23" and 0.5 gives "50".
QString Percent(double share) { return QString::number(share * 100, 'g', 3); }

// The same rays: the same marches to the same vertices, in the same order and pens.
void ExpectSameRays(const TracedRays& actual, const TracedRays& expected)
{
    // Must hold before the loop, which indexes both lists by the first one's size.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].role, expected[i].role) << i;
        EXPECT_EQ(actual[i].march.end, expected[i].march.end) << i;
        EXPECT_EQ(actual[i].march.steps, expected[i].march.steps) << i;
        // Vertices are compared by their count. The weights below are compared exactly, because
        // both sides come from the same calculation on the same input.
        EXPECT_EQ(actual[i].vertices.size(), expected[i].vertices.size()) << i;
        EXPECT_EQ(actual[i].source, expected[i].source) << i;
        EXPECT_EQ(actual[i].weight, expected[i].weight) << i;
    }
}

} // namespace

TEST_F(StarlightStepTest, TheMenuEntryTracesOneStepThatCountsAsTheStudyAndUndoTakesBack)
{
    QAction* entry = bench->Action("starlight");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("星の光(&L)…"));
    // With the scatter kind, so that its walls send their fans as the study's do.
    bench->Doc().SetKind(RayKind::Scatter);
    // Taken after the kind is set and before any step, so that the comparison after undo sees the
    // effect of the starlight alone.
    const QImage before = PanelPicture();

    // Cancelled: nothing is traced.
    WithDialog([](StarlightDialog& dialog) { Press(dialog, QDialogButtonBox::Cancel); });
    entry->trigger();
    EXPECT_FALSE(bench->CanUndo());

    WithDialog([](StarlightDialog& dialog) {
        dialog.Angle().setValue(2.5);
        // A ray on every row, as the study traces them; a coarser spacing would give fewer main
        // rays than study.rays.
        dialog.Every().setValue(1);
        Press(dialog, QDialogButtonBox::Ok);
    });
    entry->trigger();
    ASSERT_TRUE(bench->CanUndo());
    const QImage after = PanelPicture();
    EXPECT_NE(after, before);

    const AngleCounts study = Study(bench->Doc(), 2.5);
    // Without scattered light in the eyepiece, the fan comparisons below would hold by matching
    // zero with zero.
    ASSERT_GT(study.fanEyepiece, 0) << "light scattered into the eyepiece at 2.5°";
    const StepCounts counts = CountSteps(bench->Doc().Steps(), bench->Doc().Steps().Done(), bench->Doc().Eyepiece());
    // The parts are optional, so they are checked before being dereferenced below.
    ASSERT_TRUE(counts.share && counts.mains && counts.secondary);
    EXPECT_EQ(counts.mains->Total(), study.rays);
    EXPECT_EQ(counts.mains->eyepiece, study.directEyepiece);
    EXPECT_EQ(counts.secondary->Total(), study.fanRays);
    EXPECT_EQ(counts.secondary->eyepiece, study.fanEyepiece);
    // The tally keeps the weights as floats.
    EXPECT_NEAR(counts.share->Total(), TotalShare(study), 1e-7 * TotalShare(study));
    // The stray share is the fans' weight over the main rays, not the fan rays that arrived over
    // those sent. The two percentages go in through one arg call, filling %2 and %3 together; a
    // bare % with no digit after it is left as it stands.
    const QString line = QStringLiteral("星の光 2.5°（毎行） ｜ 主光線 %1 本 ｜ 接眼部に届いた光 直接 %2 %・迷光 %3 % ｜ 消去後の合計: 接眼部 %4 / %5 本")
                             .arg(study.rays)
                             .arg(Percent(double(study.directEyepiece) / study.rays), Percent(study.fanEyepieceWeight / study.rays))
                             .arg(study.fanEyepiece)
                             .arg(study.fanRays);
    EXPECT_EQ(bench->Status().Text(), line);
    // Just the beginning is compared, up to the wall count, for which the study's result is not
    // used here.
    EXPECT_TRUE(bench->Status().toolTip().startsWith(
        QStringLiteral("Starlight at 2.5° (every row) | %1 main rays: eyepiece %2, wall ").arg(study.rays).arg(study.directEyepiece)))
        << bench->Status().toolTip().toStdString();

    bench->Undo();
    EXPECT_EQ(PanelPicture(), before);
    EXPECT_EQ(bench->Status().Text(), QStringLiteral("まだ光線はありません"));
    bench->Redo();
    EXPECT_EQ(PanelPicture(), after);
    EXPECT_EQ(bench->Status().Text(), line);

    // The dialog offers what it was last asked for.
    WithDialog([](StarlightDialog& dialog) {
        // The step was undone and redone in between, so the angle has to survive that too.
        EXPECT_EQ(dialog.Angle().value(), 2.5);
        Press(dialog, QDialogButtonBox::Cancel);
    });
    entry->trigger();
}

// Drawn on what the layer holds, like a press; the density view and the picture's rays see it.
TEST_F(StarlightStepTest, ItDrawsOverEarlierPressesAndTheDensityAndTheExportsSeeIt)
{
    ScatterClicksInTheTube();
    const std::size_t presses = bench->Doc().Steps().Done();
    const StarlightInput input{-4, 3};
    bench->Starlight(input);
    // A reference, so it follows the steps added and undone later in the test.
    const History& steps = bench->Doc().Steps();
    ASSERT_EQ(steps.Done(), presses + 1);
    EXPECT_EQ(steps.back().kind, StepKind::Starlight);
    const TracedRays expected = TraceStarlight(PlaneB, kBuiltInPrimary, SceneReflectance{}, kBuiltInEntrance, bench->Doc().Eyepiece(), input);
    ExpectSameRays(steps.Rays(steps.Done() - 1), expected);

    DensityMap alone;
    // The reference map is built the plain way, adding each ray of each done step, to check the
    // one SessionDensity keeps.
    for (std::size_t i = 0; i < steps.Done(); ++i)
        for (const TracedRay& ray : steps.Rays(i))
            alone.Add(ray);
    SessionDensity density;
    const DensityMap& map = density.Follow(steps, steps.Done());
    EXPECT_EQ(map.Max(), alone.Max());
    // Cells that differ are counted, so a mismatch gives one failure with a number instead of one
    // for each cell.
    int differing = 0;
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y)
            differing += map.At(x, y) != alone.At(x, y);
    EXPECT_EQ(differing, 0);
    // Equal maps alone would not show this: both would also agree if the starlight's rays were
    // absent from the history.
    EXPECT_GT(map.At(100, kBuiltInEntrance.top + 30), 0u) << "the starlight's own rays are counted";

    // The picture's vector rays: every drawn ray of the presses and of the starlight, its fans first.
    std::size_t exported = 0, mainsAfterFans = 0;
    // From the first fan ray on, each starlight main is counted. A main exported before any fan
    // leaves the count short: with 4 drawn mains and one of them too early, it is 3.
    bool fanSeen = false;
    ContentOf(*Form1, bench->History()).rays([&](const TracedRay& ray) {
        ++exported;
        if (ray.source == RaySource::StarlightFan)
            fanSeen = true;
        else if (fanSeen && ray.source == RaySource::StarlightMain)
            ++mainsAfterFans;
    });
    std::size_t drawn = 0, starMains = 0;
    for (std::size_t i = 0; i < steps.Done(); ++i)
        for (const TracedRay& ray : steps.Rays(i))
            drawn += ray.Drawn();
    // Counts from the direct trace, already shown equal to the step's rays, so that mains of the
    // earlier presses stay out.
    for (const TracedRay& ray : expected)
        starMains += ray.role == RayRole::Main && ray.Drawn();
    EXPECT_EQ(exported, drawn);
    EXPECT_EQ(mainsAfterFans, starMains);

    // A press after it, taken back: the layer as the starlight left it.
    const QImage afterStarlight = PanelPicture();
    ClickOnPicture(QPoint(700, 300));
    // If the click drew nothing, the undo check after it would pass without proving anything.
    ASSERT_NE(PanelPicture(), afterStarlight);
    bench->Undo();
    EXPECT_EQ(PanelPicture(), afterStarlight);
}

// A scene change traces the starlight again on the new scene; undo brings back its old counts.
TEST_F(StarlightStepTest, ASceneStepTracesTheStarlightAgain)
{
    bench->Doc().SetKind(RayKind::Scatter);
    // Every row again, so that the share can be set against the study's after the scene changes.
    const StarlightInput input{2.5, 1};
    bench->Starlight(input);
    const History& steps = bench->Doc().Steps();
    const StepCounts before = CountSteps(steps, steps.Done(), bench->Doc().Eyepiece());
    ASSERT_TRUE(before.share);
    // A copy of the text, since the scene change rewrites the status line.
    const QString lineBefore = bench->Status().Text();

    // A baffle down from the tube's top wall, in the light's way.
    bench->History().ChangeScene(ScenePaint(bench->Doc(), PixelRect{600, 236, 604, 300}, kMaterials[0]));
    ASSERT_EQ(steps.back().kind, StepKind::Scene);
    // The scene step carries what it traced again as its presses, and a starlight is held there
    // too, with its input unchanged.
    ASSERT_EQ(steps.back().scene->presses.size(), 1u);
    EXPECT_EQ(steps.back().scene->presses[0].starlight, input);
    // The scene step's own rays are the new trace. The expected ones must be traced after
    // ChangeScene, because PlaneB has to hold the baffle by then.
    ExpectSameRays(steps.Rays(steps.Done() - 1),
                   TraceStarlight(PlaneB, kBuiltInPrimary, SceneReflectance{}, kBuiltInEntrance, bench->Doc().Eyepiece(), input));
    const StepCounts baffled = CountSteps(steps, steps.Done(), bench->Doc().Eyepiece());
    ASSERT_TRUE(baffled.starlight && baffled.share);
    EXPECT_NEAR(baffled.share->Total(), TotalShare(Study(bench->Doc(), 2.5)), 1e-7);
    // Shows that the baffle really altered the light; otherwise matching the study would not tell
    // a new trace from the old one.
    EXPECT_NE(baffled.share->Total(), before.share->Total());
    EXPECT_NE(bench->Status().Text(), lineBefore);

    bench->Undo();
    EXPECT_EQ(bench->Status().Text(), lineBefore);
}

TEST(StarlightCommandLine, AnAngleAndRowsAmongTheActions)
{
    // Covers both forms: an angle alone means every row, and "ANGLE,N" may have spaces around
    // either number. The kind between them must keep its place in the order, since it applies to
    // what follows.
    const auto parsed = ParseCommandLine({"--render", "a.png", "--starlight", "2.5", "--kind", "scatter", "--starlight", " -3 , 4 "});
    // The message is evaluated just on failure. On success the variant holds an Invocation, and
    // std::get<QString> would throw.
    ASSERT_TRUE(std::holds_alternative<Invocation>(parsed)) << std::get<QString>(parsed).toStdString();
    const std::vector<ReplayAction>& actions = std::get<Invocation>(parsed).actions;
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].what, ReplayAction::Starlight);
    EXPECT_EQ(actions[0].starlight, (StarlightInput{2.5, 1}));
    EXPECT_EQ(actions[1].what, ReplayAction::ChooseKind);
    EXPECT_EQ(actions[2].starlight, (StarlightInput{-3, 4}));

    // Each row pairs the arguments with a text the refusal must contain. Both ends, 90 and -90,
    // are outside the range, and infinity is refused by that range. NaN needs its own refusal, as
    // it compares false with either bound.
    const std::pair<QStringList, const char*> refused[] = {
        {{"--render", "a.png", "--starlight", "east"}, "east"},
        {{"--render", "a.png", "--starlight", "90"}, "-90"},
        {{"--render", "a.png", "--starlight", "-90"}, "-90"},
        {{"--render", "a.png", "--starlight", "nan"}, "「nan」は数ではありません"},
        {{"--render", "a.png", "--starlight", "-nan,2"}, "「-nan」は数ではありません"},
        {{"--render", "a.png", "--starlight", "inf"}, "-90"},
        {{"--render", "a.png", "--starlight", "2,0"}, "N「0」"},
        {{"--render", "a.png", "--starlight", "2,1.5"}, "N「1.5」"},
        {{"--render", "a.png", "--starlight", "2,-1"}, "N「-1」"},
        {{"--render", "a.png", "--starlight", "1,2,3"}, "ANGLE,N"},
        {{"--render", "a.png", "--starlight", "2,"}, "ANGLE,N"},
        {{"--starlight", "2"}, "--render"},
        {{"--study", "--csv", "-", "--starlight", "2"}, "--starlight"},
    };
    for (const auto& [arguments, named] : refused)
        ExpectRefusedInOneLine(arguments, named);
}

// The real program: the picture is the window's after the same starlight, and the report's action
// reads back with the study's share.
TEST_F(StarlightStepTest, RenderAndReportGiveTheWindowsPictureAndTheStudysShare)
{
    // Deleted with its contents at the end of the scope, so it has to outlive the reading of both
    // output files.
    QTemporaryDir folder;
    const ProgramRun run =
        RunProgram({"--render", "out.png", "--report", "out.json", "--kind", "scatter", "--starlight", "2.5", "--starlight", "-6,5"},
                   folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    // The same actions in the same order as on the command line, because the second starlight is
    // drawn over the first.
    bench->Doc().SetKind(RayKind::Scatter);
    bench->Starlight({2.5, 1});
    const AngleCounts study = Study(bench->Doc(), 2.5);
    bench->Starlight({-6, 5});
    // QImage equality also compares the pixel format, and a loaded PNG may come in another one,
    // hence the conversion.
    EXPECT_EQ(QImage(folder.filePath("out.png")).convertToFormat(QImage::Format_RGB32), RasterPicture(ContentOf(*Form1, bench->History())));

    QFile file(folder.filePath("out.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray actions = QJsonDocument::fromJson(file.readAll()).object()["actions"].toArray();
    // Two, not three: choosing the kind is not reported as an action.
    ASSERT_EQ(actions.size(), 2);
    const QJsonObject first = actions[0].toObject();
    // QJsonObject gives its keys sorted, so the expected list is alphabetical.
    EXPECT_EQ(first.keys(), (QStringList{"accepted_share", "action", "angle", "every", "eyepiece_share", "rays"}));
    EXPECT_EQ(first["action"].toString(), "starlight");
    EXPECT_EQ(first["angle"].toDouble(), 2.5);
    EXPECT_EQ(first["every"].toInt(), 1);
    // Far tighter than the status line's comparison: the report's share is not rounded to float.
    EXPECT_NEAR(first["eyepiece_share"].toDouble(), TotalShare(study), 1e-15);
    const QJsonArray rays = first["rays"].toArray();
    ASSERT_EQ(rays.size(), study.rays);
    // The totals are added up again from the single rays in the report, so its details have to
    // agree with the study as well as its share.
    long long fanRays = 0, fanEyepiece = 0, direct = 0;
    for (const QJsonValue& value : rays) {
        const QJsonObject main = value.toObject();
        EXPECT_EQ(main["vertices"].toArray()[0].toArray()[0].toDouble(), 0) << "the study's start, at x = 0";
        direct += main["fate"].toString() == "eyepiece";
        // A main ray that sent no fan has null here and adds nothing to the fan totals, though its
        // own fate is already counted.
        if (main["secondary"].isNull())
            continue;
        const QJsonObject counts = main["secondary"].toObject()["counts"].toObject();
        fanRays += main["secondary"].toObject()["rays"].toArray().size();
        fanEyepiece += counts["eyepiece"].toInt();
    }
    EXPECT_EQ(direct, study.directEyepiece);
    EXPECT_EQ(fanRays, study.fanRays);
    EXPECT_EQ(fanEyepiece, study.fanEyepiece);
    EXPECT_EQ(actions[1].toObject()["every"].toInt(), 5);
    // Rows start at the entrance's top and both ends belong to it, hence the + 1 after
    // whole-number division. A span of 12 gives rows 0, 5 and 10: 12 / 5 + 1 = 3.
    EXPECT_EQ(actions[1].toObject()["rays"].toArray().size(), (kBuiltInEntrance.bottom - kBuiltInEntrance.top) / 5 + 1);
}
