// The document beneath the window: the scene, kind and role as values the window shows, and what the
// window says after a scene change or an undo, which follows the document rather than replayed widgets.
#include "document/model/Document.h"
#include "document/scenefile/BuiltInScene.h"
#include "document/model/SceneEdits.h"
#include "document/scenefile/Materials.h"
#include "window/scene/ScenePicture.h"
#include "kernel/scene/ScenePlane.h"
#include "tests/support/BenchFixture.h"
#include "document/scenefile/SaveScene.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPlane.h"
#include "kernel/trace/RayMarch.h"
#include "window/ui/StartPoint.h"
#include "window/workbench/Workbench.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kCorpus = QStringLiteral(PHOTONWALK_SCENE_CORPUS);

class DocumentTest : public BenchTest {
protected:
    void Press(TRadioButton* role, TRadioButton* kind, int x, int y)
    {
        role->SetChecked(true);
        kind->SetChecked(true);
        bench->History().Press(x, y);
    }
};

QJsonArray ReportedActions(const QStringList& arguments)
{
    QTemporaryDir folder;
    const ProgramRun run = RunProgram(QStringList{"--report", "report.json"} + arguments, folder.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(folder.filePath("report.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object()["actions"].toArray();
}

} // namespace

TEST_F(DocumentTest, TheKindAndTheRoleAreTheDocumentsAndTheButtonsShowThem)
{
    Document& document = bench->Doc();
    EXPECT_EQ(document.Kind(), RayKind::Single);
    EXPECT_EQ(document.Role(), MouseRole::Start);
    Form1->RadioButton3->SetChecked(true);
    EXPECT_EQ(document.Kind(), RayKind::Parallel);
    document.SetKind(RayKind::Scatter);
    EXPECT_TRUE(Form1->RadioButton2->Checked());
    // The handler's own change of role, after a start is taken, reaches the document too.
    bench->History().Press(200, 300);
    EXPECT_EQ(document.Role(), MouseRole::End);
    document.SetRole(MouseRole::Start);
    EXPECT_TRUE(Form1->RadioButton4->Checked());
}

// A parallel beam, then the scene changes under it: the status line still calls it a beam.
TEST_F(DocumentTest, AfterASceneChangeTheStatusLineNamesTheKindThePressesWere)
{
    Press(Form1->RadioButton4, Form1->RadioButton3, 200, 300);
    Press(Form1->RadioButton5, Form1->RadioButton3, 700, 300);
    ASSERT_TRUE(bench->Status().Text().contains(QStringLiteral("平行線 10 本"))) << bench->Status().Text().toStdString();
    for (const auto& change : {std::function<void()>([&] { ASSERT_TRUE(bench->Scenes().Open(kCorpus + "/good-baffles.png")); }),
                               std::function<void()>([&] { bench->Scenes().Paint({900, 600, 910, 610}, kMaterials.front()); })}) {
        change();
        const QString text = bench->Status().Text();
        EXPECT_TRUE(text.contains(QStringLiteral("平行線 10 本"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("散乱"))) << text.toStdString();
        EXPECT_TRUE(bench->Status().toolTip().contains(QStringLiteral("Parallel 10 rays")));
    }
}

// A start alone, then a scene change: the status line names the start that is kept, not (0,0).
TEST_F(DocumentTest, AfterASceneChangeTheStatusLineNamesTheStartPointThatIsKept)
{
    Press(Form1->RadioButton4, Form1->RadioButton1, 200, 300);
    ASSERT_TRUE(bench->Scenes().Open(kCorpus + "/good-baffles.png"));
    EXPECT_EQ(StartPoint, (TStartPoint{200, 300}));
    EXPECT_TRUE(bench->Status().Text().startsWith(QStringLiteral("始点 (200,300)"))) << bench->Status().Text().toStdString();
    // A scene opened with nothing drawn since the erase has no press to speak of.
    bench->Erase();
    ASSERT_TRUE(bench->Scenes().Open(kCorpus + "/good-dew-shield.png"));
    EXPECT_EQ(bench->Status().Text(), QStringLiteral("まだ光線はありません ｜ 消去後の合計: 接眼部 0 / 0 本"));
}

// Start A, a ray, start B, and the start undone: the read-out shows A, which the next ray is aimed from.
TEST_F(DocumentTest, AfterAnUndoTheStartReadoutShowsTheStartTheNextRayUses)
{
    Press(Form1->RadioButton4, Form1->RadioButton1, 200, 300);
    Press(Form1->RadioButton5, Form1->RadioButton1, 900, 350);
    Press(Form1->RadioButton4, Form1->RadioButton1, 300, 400);
    ASSERT_EQ(Form1->Label1->Caption(), QStringLiteral("始点 (300,400)"));
    bench->Undo();
    EXPECT_EQ(StartPoint, (TStartPoint{200, 300}));
    EXPECT_EQ(Form1->Label1->Caption(), QStringLiteral("始点 (200,300)"));
    bench->Redo();
    EXPECT_EQ(Form1->Label1->Caption(), QStringLiteral("始点 (300,400)"));
    bench->Undo();
    bench->History().Press(900, 350);
    ASSERT_FALSE(bench->History().Steps().Rays(bench->History().Done() - 1).empty());
    EXPECT_EQ(bench->History().Steps().Rays(bench->History().Done() - 1).front().vertices.front().x, 200);
}

// A press in the window on a scene with its own primary: the rays the history keeps are those of
// its rule.
TEST_F(DocumentTest, APressOnASceneWithItsOwnPrimaryTracesWithIt)
{
    Scene own = BuiltInScene();
    own.metadata.primary = ScenePrimary::Paraboloid(936, 350, 400);
    bench->Scenes().MakeCurrent(own, QStringLiteral("own.png"));
    Form1->RadioButton4->SetChecked(true);
    bench->History().Press(200, 300);
    bench->History().Press(600, 300);
    const TracedRays drawn = bench->History().Steps().Rays(bench->History().Done() - 1);
    ASSERT_FALSE(drawn.empty());
    const TracedPress ownRule = TracePress(PlaneB, own.metadata.primary, SceneReflectance{}, {600, 300, MouseRole::End, RayKind::Single}, {200, 300});
    const TracedPress builtInRule = TracePress(PlaneB, kBuiltInPrimary, SceneReflectance{}, {600, 300, MouseRole::End, RayKind::Single}, {200, 300});
    ASSERT_EQ(drawn.front().vertices.size(), ownRule.rays.front().vertices.size());
    for (std::size_t i = 0; i < drawn.front().vertices.size(); ++i) {
        EXPECT_EQ(drawn.front().vertices[i].x, ownRule.rays.front().vertices[i].x) << i;
        EXPECT_EQ(drawn.front().vertices[i].y, ownRule.rays.front().vertices[i].y) << i;
    }
    EXPECT_NE(builtInRule.rays.front().march.x, ownRule.rays.front().march.x);
}

// A metadata edit that gives the scene a primary of its own: the edit's re-trace and the press after
// it reflect by the new mirror, and the press before it is traced again by the old one.
TEST_F(DocumentTest, AMetadataEditThatChangesThePrimaryTracesWithTheNewMirror)
{
    Press(Form1->RadioButton4, Form1->RadioButton1, 200, 300);
    Press(Form1->RadioButton5, Form1->RadioButton1, 600, 300);
    SceneMetadata metadata = bench->Doc().SceneInUse().metadata;
    metadata.primary = ScenePrimary::Paraboloid(936, 350, 400);
    bench->History().ChangeScene(SceneMetadataChange(bench->Doc(), metadata));
    bench->History().Press(600, 300);

    const PressInput press{600, 300, MouseRole::End, RayKind::Single};
    const MarchResult own = TracePress(PlaneB, metadata.primary, SceneReflectance{}, press, {200, 300}).rays.front().march;
    const MarchResult builtIn = TracePress(PlaneB, kBuiltInPrimary, SceneReflectance{}, press, {200, 300}).rays.front().march;
    ASSERT_NE(own.x, builtIn.x) << "the two mirrors send the ray to different ends";
    const History& steps = bench->Doc().Steps();
    ASSERT_EQ(steps.Done(), 4u);
    const struct {
        std::size_t step;
        MarchResult expected;
    } cases[] = {{1, builtIn}, {2, own}, {3, own}};
    for (const auto& c : cases) {
        const TracedRays rays = steps.Rays(c.step);
        ASSERT_EQ(rays.size(), 1u) << c.step;
        EXPECT_EQ(rays.front().march.x, c.expected.x) << c.step;
        EXPECT_EQ(rays.front().march.y, c.expected.y) << c.step;
        EXPECT_EQ(rays.front().march.segments, c.expected.segments) << c.step;
    }
}

// Reading the rays of presses made before a baffle was painted traces them without the baffle, and
// leaves the scene in use as it is throughout: nobody is told of a scene change, the plane keeps it.
TEST_F(DocumentTest, ReadingOlderStepsLeavesTheSceneInUseAlone)
{
    Press(Form1->RadioButton4, Form1->RadioButton1, 200, 300);
    Press(Form1->RadioButton5, Form1->RadioButton1, 900, 300);
    bench->History().ChangeScene(ScenePaint(bench->Doc(), PixelRect{600, 290, 604, 310}, kMaterials[0]));
    int told = 0;
    bench->Doc().OnSceneChanged([&] { ++told; });
    const History& steps = bench->Doc().Steps();
    std::vector<double> firstTurns;
    steps.ForEachRays(0, steps.Done(), [&](std::size_t, const TracedRays& rays) {
        EXPECT_EQ(PlaneB[602][300], mcAbsorber);
        if (!rays.empty() && rays.front().vertices.size() > 1)
            firstTurns.push_back(rays.front().vertices[1].x);
    });
    EXPECT_EQ(told, 0);
    ASSERT_EQ(firstTurns.size(), 2u);
    EXPECT_GT(firstTurns[0], 900) << "the press before the baffle goes on to the primary";
    EXPECT_LT(firstTurns[1], 605) << "its re-trace ends on the baffle";
}

// The report of a scene opened with --scene holds the actions given and nothing before them.
TEST(DocumentProgram, TheReportOfASceneFileHoldsOnlyTheActionsGiven)
{
    const QStringList actions{"--kind", "scatter", "--start", "200,300", "--end", "450,500"};
    const QJsonArray builtIn = ReportedActions(actions);
    const QJsonArray opened = ReportedActions(actions + QStringList{"--scene", kCorpus + "/good-telescope.png"});
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toObject()["action"].toString(), QStringLiteral("start"));
    EXPECT_EQ(opened[0].toObject()["at"].toArray(), (QJsonArray{200, 300}));
    EXPECT_EQ(opened, builtIn) << "the same picture as the built-in scene traces the same rays";
}

// Unsaved means: the picture in use is none that a file holds as it is. Painting makes it so, undoing
// the paint or keeping the result (a save) takes it back, and so does putting back a kept scene.
TEST_F(DocumentTest, ASceneIsUnsavedExactlyWhenNoKeptPictureMatchesIt)
{
    Document& doc = bench->Doc();
    EXPECT_FALSE(doc.SceneUnsaved()) << "the built-in scene";
    const Scene builtIn = doc.SceneInUse();
    const ReplacedPixels first = doc.Paint({600, 100, 610, 120}, kMaterials[0]);
    EXPECT_TRUE(doc.SceneUnsaved());
    doc.Unpaint(first);
    EXPECT_FALSE(doc.SceneUnsaved()) << "painted and put back, pixel for pixel";

    doc.Paint({600, 100, 610, 120}, kMaterials[0]);
    doc.SceneKept();
    EXPECT_FALSE(doc.SceneUnsaved()) << "saved as it is";
    doc.Paint({700, 100, 701, 101}, kMaterials[0]);
    EXPECT_TRUE(doc.SceneUnsaved()) << "edited again after the save";
    doc.Install(builtIn, QString());
    EXPECT_FALSE(doc.SceneUnsaved()) << "the built-in one, kept from the start";
    Scene other = builtIn;
    other.picture.setPixel(10, 10, 0);
    doc.Install(other, QStringLiteral("other.png"));
    EXPECT_TRUE(doc.SceneUnsaved()) << "installed is not kept: only an open or a save says so";
}

// A kept picture is the one as it was when kept, though nobody asked about it before the next
// paint: each of several saves in a row, painted over at once, still counts as kept.
TEST_F(DocumentTest, EveryKeptPictureCountsAsItWasWhenKeptThoughAskedOnlyLater)
{
    Document& doc = bench->Doc();
    std::vector<ReplacedPixels> paints;
    for (int i = 0; i < 4; ++i) {
        paints.push_back(doc.Paint({600 + 20 * i, 100, 610 + 20 * i, 120}, kMaterials[0]));
        if (i < 3)
            doc.SceneKept();
    }
    EXPECT_TRUE(doc.SceneUnsaved()) << "painted after the last save";
    for (int i = 3; i >= 0; --i) {
        doc.Unpaint(paints[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(doc.SceneUnsaved()) << "back to what was kept before paint " << i;
    }
}

// A scene file that names its own primary traces with it: the report's rays are those the kernel
// marches on the same plane with that primary, not the built-in rule's.
TEST(DocumentProgram, AScenesOwnPrimaryIsWhatItsRaysReflectBy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ScenePrimary primary = ScenePrimary::Paraboloid(936, 350, 400);
    Scene scene = BuiltInScene();
    scene.metadata.primary = primary;
    const QString file = folder.filePath(QStringLiteral("own-primary.png"));
    ASSERT_FALSE(SaveSceneFile(file, scene));

    const QStringList actions{"--start", "200,300", "--end", "600,300"};
    const QJsonArray own = ReportedActions(actions + QStringList{"--scene", file});
    const QJsonArray builtIn = ReportedActions(actions);
    ASSERT_EQ(own.size(), 2);
    ASSERT_EQ(builtIn.size(), 2);
    const QJsonObject ownMain = own[1].toObject()["main"].toObject();

    const TestPlane telescope = TestPlane::Telescope();
    RayPath path;
    const MarchResult expected = MarchRay(telescope.cells(), primary, 200, 300, 1, 0, kMainVertexCap, path);
    ASSERT_TRUE(expected.Drawn());
    QJsonArray vertices;
    for (int i = 0; i <= expected.segments; ++i)
        vertices.append(QJsonArray{path.xs[i], path.ys[i]});
    EXPECT_EQ(ownMain["vertices"].toArray(), vertices);
    EXPECT_NE(ownMain, builtIn[1].toObject()["main"].toObject()) << "the built-in rule turns the ray elsewhere";
}
