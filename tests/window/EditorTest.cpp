// The scene editor in the real window: the line tool, the eyepiece and the entrance drawn as steps
// that the counts, the report, the study and the scene file follow, the warnings, the mode's keys
// and signs, the tool bar, and the overlay of the places that nothing else sees.
#include "window/app/toolkit/TBitmap.h"
#include "window/app/translations/Language.h"
#include "document/counts/CountsReport.h"
#include "document/counts/CountsText.h"
#include "document/counts/StepCounts.h"
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/LoadScene.h"
#include "document/scenefile/PaintStroke.h"
#include "kernel/study/StrayLightStudy.h"
#include "window/sceneswitch/EditorToolBar.h"
#include "window/studywindow/StudyWindow.h"
#include "tests/support/FormFixture.h"
#include "tests/support/StudyRun.h"
#include "tests/support/ProgramRun.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>

namespace {

// Drives the scene editor as a user would: a tool and a material are chosen, a drag on the picture
// becomes a step in the history, and the result is read from the picture, the plane, the counts
// and the saved file. Expected values are worked out by calling the stroke, tracing, counting and
// study code directly, or from the colours themselves. PictureNow and PlaneNow return copies, so a
// snapshot taken before an edit stays as it was while the form's bitmap and the global PlaneB
// change. Editing(true) must come before a drag that is meant to edit, because outside the mode a
// click is a ray press.
QImage PictureNow() { return Form1->Image2->Picture->Bitmap()->Image().copy(); }

// Copies the plane column by column, so the code of pixel (x, y) lands at x * kPlaneHeight + y;
// comparisons with the snapshot must use that index.
std::vector<std::int32_t> PlaneNow()
{
    std::vector<std::int32_t> codes;
    for (int x = 0; x < kPlaneWidth; ++x)
        codes.insert(codes.end(), PlaneB[x], PlaneB[x] + kPlaneHeight);
    return codes;
}

// Fixture that attaches the workbench to the form and finds the editor's tool bar, with helpers to
// pick its entries and to count the steps done so far.
class EditorTest : public FormTest {
protected:
    // The base class goes first because the form must exist before a workbench can be attached to
    // it. A failed assertion here keeps the test body from running, so the tests can use both
    // pointers without checking them.
    void SetUp() override
    {
        FormTest::SetUp();
        bench = &AttachWorkbench(*Form1);
        tools = Form1->findChild<QToolBar*>("editortools");
        ASSERT_NE(tools, nullptr);
    }
    // The tool bar's entry of this name (a tool), or the first material entry of this code (or
    // of exactly this material).
    QAction* Tool(const char* name) const { return tools->findChild<QAction*>(name); }
    // An entry with data is a material, its data being an index into kEditorMaterials; entries
    // without data are skipped. Several materials can share one code, as the wall finishes share
    // mcAbsorber, so the first in tool bar order is returned, or null when there is none.
    QAction* MaterialEntry(std::int32_t code) const
    {
        for (QAction* action : tools->actions())
            if (action->data().isValid() && kEditorMaterials[static_cast<std::size_t>(action->data().toInt())]->code == code)
                return action;
        return nullptr;
    }
    // Compares addresses, not contents: the argument must be the very object the table points to,
    // such as kWallFinishes[0]. A copy with equal fields finds nothing and gives null.
    QAction* MaterialEntry(const Material& material) const
    {
        for (QAction* action : tools->actions())
            if (action->data().isValid() && kEditorMaterials[static_cast<std::size_t>(action->data().toInt())] == &material)
                return action;
        return nullptr;
    }
    // The action toggles the mode, so it is triggered only when the mode differs from the one
    // wanted. A failed assertion leaves only this helper, and the calling test goes on.
    void Editing(bool on)
    {
        if (bench->Editor().Active() != on)
            bench->Action("editscene")->trigger();
        ASSERT_EQ(bench->Editor().Active(), on);
    }
    // Counts only the steps that are done, against the eyepiece in use now. An undo or a moved
    // eyepiece therefore changes the result though no new ray was launched.
    StepCounts CountsNow() { return CountSteps(bench->History().Steps(), bench->History().Done(), bench->Doc().Eyepiece()); }

    Workbench* bench = nullptr;
    QToolBar* tools = nullptr;
};

} // namespace

TEST_F(EditorTest, TheLineToolPaintsExactlyItsStrokeFromTheToolBarAndUndoRestoresIt)
{
    const QImage before = PictureNow();
    const auto planeBefore = PlaneNow();
    Editing(true);
    ASSERT_NE(Tool("line"), nullptr);
    Tool("line")->trigger();
    tools->findChild<QSpinBox*>("strokewidth")->setValue(5);
    ASSERT_NE(MaterialEntry(mcDiagonalMirror), nullptr);
    MaterialEntry(mcDiagonalMirror)->trigger();
    EXPECT_EQ(bench->Editor().Chosen().code, mcDiagonalMirror);
    const std::size_t steps = bench->History().Steps().size();

    DragOnPicture({520, 520}, {300, 200});
    // The whole drag is one step, so one undo takes it back.
    EXPECT_EQ(bench->History().Steps().size(), steps + 1);
    EXPECT_TRUE(Form1->Image1->Picture->Empty()) << "no ray was launched";
    // The set answers quickly for each pixel of the picture whether it belongs to the stroke, and
    // would merge a pixel listed twice.
    std::set<std::pair<int, int>> stroke;
    for (const PixelPoint& p : StrokePixels({520, 520}, {300, 200}, 5))
        stroke.insert({p.x, p.y});
    // Guards against an empty stroke, which would make the loops below prove nothing. The line
    // spans 220 by 320 pixels, about 388 long, so a width of 5 covers some 1900 pixels.
    ASSERT_GT(stroke.size(), 1000u);
    const QImage after = PictureNow();
    const QRgb silver = MaterialOf(mcDiagonalMirror)->Colour();
    for (int y = 0; y < kPlaneHeight; ++y)
        for (int x = 0; x < kPlaneWidth; ++x) {
            // Pixels outside the stroke are checked as strictly as those inside: the picture and
            // the plane must change together, and nowhere else.
            const bool inside = stroke.count({x, y}) > 0;
            ASSERT_EQ(after.pixel(x, y), inside ? silver : before.pixel(x, y)) << x << "," << y;
            ASSERT_EQ(PlaneB[x][y], inside ? mcDiagonalMirror : planeBefore[static_cast<std::size_t>(x) * kPlaneHeight + y]);
        }
    bench->Undo();
    EXPECT_EQ(PictureNow(), before);
    EXPECT_EQ(PlaneNow(), planeBefore);
    bench->Redo();
    EXPECT_EQ(PictureNow(), after);
}

// The maker moves the eyepiece onto the tube's bottom wall and the entrance to a few rows: the
// status line, the report and the study count the new ones, the scene file keeps them, undo
// brings the old ones back.
TEST_F(EditorTest, AMovedEyepieceAndEntranceAreWhatTheCountsReportStudyAndFileUse)
{
    ScatterClicksInTheTube();
    const StepCounts old = CountsNow();
    // The places expected from the drags below. Both drags run from the lower right towards the
    // upper left, so the corners and rows must come out sorted.
    const PixelRect bottomWall{300, 470, 900, 480};
    const Entrance rows{198, 300, 320};

    Editing(true);
    Tool("eyepiece")->trigger();
    DragOnPicture({900, 480}, {300, 470});
    Tool("entrance")->trigger();
    // The drag goes from x = 198 to x = 230, but an entrance is one column and keeps the first;
    // its rows 320 and 300 become 300 to 320.
    DragOnPicture({198, 320}, {230, 300}); // the column the drag began in
    Editing(false);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    // Both pictures are brought to the same pixel format first, so that only their colours are
    // compared.
    EXPECT_EQ(PictureNow().copy(), BuiltInScene().picture.convertToFormat(PictureNow().format())) << "places are no pixels";
    ASSERT_EQ(bench->Doc().Eyepiece(), bottomWall);
    ASSERT_EQ(bench->Doc().SceneInUse().metadata.entrance, rows);

    const StepCounts now = CountsNow();
    EXPECT_GT(now.sinceErase.eyepiece, 0) << "fan rays end on the bottom wall";
    EXPECT_NE(now.sinceErase.eyepiece, old.sinceErase.eyepiece);
    // Moving the eyepiece shifts rays from one tally to another without adding or losing any.
    EXPECT_EQ(now.sinceErase.Total(), old.sinceErase.Total()) << "the same rays, counted at another place";
    EXPECT_EQ(bench->Status().Text(), CountsText(now, CountsLanguage::Japanese));

    const QJsonObject report =
        CountsReport(bench->History().Steps(), bench->History().Done(), bench->Doc().ReportName(), bench->Doc().Eyepiece()).object();
    EXPECT_EQ(report["eyepiece"].toArray(), (QJsonArray{300, 470, 900, 480}));

    bench->OpenStudy();
    auto* study = Form1->findChild<StudyWindow*>();
    ASSERT_NE(study, nullptr);
    ASSERT_TRUE(RunStudyWindow(*study, 0, 0, 1));
    const MaterialBytes bytes(PlaneB);
    // The direct study gets the same single angle, 0 degrees, as the window's run, so the two
    // lists can be compared whole.
    const double angles[] = {0};
    EXPECT_EQ(study->LastCounts(), RunStudy({bytes, kBuiltInPrimary, bottomWall, rows}, angles));
    ASSERT_EQ(study->LastCounts().size(), 1u);
    // One ray for each row of the entrance, both ends counted: 320 - 300 + 1 = 21.
    EXPECT_EQ(study->LastCounts()[0].rays, 21);
    // Shows that the equality above means something: the same study with the built-in eyepiece
    // gives other counts.
    EXPECT_NE(study->LastCounts(), RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, rows}, angles)) << "the eyepiece makes a difference";
    study->close();

    QTemporaryDir dir;
    const QString path = dir.filePath("moved.png");
    ASSERT_TRUE(bench->SaveSceneTo(path));
    const SceneLoad load = LoadSceneFile(path);
    ASSERT_TRUE(std::holds_alternative<LoadedScene>(load));
    EXPECT_EQ(std::get<LoadedScene>(load).scene.metadata.eyepiece, bottomWall);
    EXPECT_EQ(std::get<LoadedScene>(load).scene.metadata.entrance, rows);
    // The command line's report on the saved scene counts there too.
    const ProgramRun run = RunProgram({QStringLiteral("--scene"), path, QStringLiteral("--report"), QStringLiteral("-")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(run.out).object()["eyepiece"].toArray(), (QJsonArray{300, 470, 900, 480}));

    // The entrance was set last and goes back first, then the eyepiece. Two undos are enough
    // because the study and the save add no steps.
    bench->Undo();
    bench->Undo();
    EXPECT_EQ(bench->Doc().Eyepiece(), kBuiltInEyepiece);
    EXPECT_EQ(bench->Doc().SceneInUse().metadata.entrance, kBuiltInEntrance);
    EXPECT_EQ(CountsNow().sinceErase, old.sinceErase);
    EXPECT_EQ(bench->Status().Text(), CountsText(old, CountsLanguage::Japanese));
}

// The named wall finishes: flocking, painted over the one wall pixel that absorbs a scatter ray,
// is red 3, green 0, blue 0 in the picture and the saved scene, and at once the fan carries 3/255
// of the light instead of the scene's 5 %, in the status line; anodising, 20/255.
TEST_F(EditorTest, APaintedWallFinishReflectsItsOwnShareAtOnceAndTheSavedSceneKeepsIt)
{
    // Scattered rays with the next click as the start; taking the start switches the role, so the
    // second click launches the fan.
    Form1->RadioButton2->SetChecked(true);
    Form1->RadioButton4->SetChecked(true);
    ClickOnPicture({300, 350});
    ClickOnPicture({450, 480}); // onto the lower wall right of the diagonal, whose fan partly reaches the eyepiece
    const Step& press = bench->History().Steps().back();
    ASSERT_EQ(press.kind, StepKind::Press);
    // The press is traced again only to learn where its main ray ends, which is the wall pixel the
    // fan starts from and the one painted below.
    const TracedPress traced = TracePress(PlaneB, kBuiltInPrimary, SceneReflectance{}, press.press, press.startBefore);
    ASSERT_FALSE(traced.rays.empty());
    const MarchResult& main = traced.rays.front().march;
    // The end point is fractional; cutting it off gives the pixel, and the assertion confirms that
    // this pixel is wall.
    const int wx = static_cast<int>(main.x), wy = static_cast<int>(main.y);
    ASSERT_EQ(PlaneB[wx][wy], mcAbsorber);
    // Gives -1 when there is no share at all, so that case cannot be taken for a fan carrying no
    // light.
    const auto scattered = [&] {
        const StepCounts counts = CountsNow();
        return counts.share ? counts.share->Scattered() : -1.0;
    };
    // The reference for the 5 % wall, from which both finishes are worked out: 3/255 over 0.05 is
    // about 0.235 times this, and 20/255 over 0.05 about 1.569 times.
    const double painted = scattered();
    ASSERT_GT(painted, 0) << "some of the fan reaches the eyepiece";
    const QString statusBefore = bench->Status().Text();
    // StatusText belongs to the derived class, while the fixture keeps the bar as a plain
    // QToolBar.
    auto* toolBar = dynamic_cast<EditorToolBar*>(tools);
    ASSERT_NE(toolBar, nullptr);

    struct Case {
        // A reference, since MaterialEntry and the check of the chosen material compare addresses.
        const Material& finish;
        std::uint8_t red;
        const char* tip; // in the swatch's tooltip
    };
    // The tips are the red values as shares of 255: 3/255 is 1.18 %, shown as 1.2 %, and 20/255 is
    // 7.84 %, shown as 7.8 %.
    const Case cases[] = {{kWallFinishes[0], 3, "1.2 %"}, {kWallFinishes[1], 20, "7.8 %"}};
    Editing(true);
    Tool("rectangle")->trigger();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finish.english);
        QAction* entry = MaterialEntry(c.finish);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->toolTip().contains(QLatin1String(c.tip))) << entry->toolTip().toStdString();
        entry->trigger();
        EXPECT_EQ(&bench->Editor().Chosen(), &c.finish);
        EXPECT_TRUE(toolBar->StatusText().contains(QCoreApplication::translate("Materials", c.finish.japanese)))
            << toolBar->StatusText().toStdString();
        // A drag that begins and ends on one pixel paints just that pixel, so the rest of the wall
        // keeps its share.
        DragOnPicture({wx, wy}, {wx, wy});
        EXPECT_EQ(PictureNow().pixel(wx, wy), qRgb(c.red, 0, 0));
        // The finish is still an absorber to the plane; what differs is the share of light, read
        // from the red of the picture.
        EXPECT_EQ(PlaneB[wx][wy], mcAbsorber);
        EXPECT_EQ(bench->Doc().SceneToTrace()->reflectance.At(wx, wy), c.red / 255.0);
        // The tally keeps its sums in single precision.
        EXPECT_NEAR(scattered(), painted * (c.red / 255.0) / 0.05, 1e-6 * painted) << "the drawing traced again with the new wall";
    }
    Editing(false);
    EXPECT_NE(bench->Status().Text(), statusBefore);
    EXPECT_EQ(bench->Status().Text(), CountsText(CountsNow(), CountsLanguage::Japanese));

    QTemporaryDir dir;
    const QString path = dir.filePath("anodised.png");
    ASSERT_TRUE(bench->SaveSceneTo(path));
    const SceneLoad load = LoadSceneFile(path);
    ASSERT_TRUE(std::holds_alternative<LoadedScene>(load));
    const Scene& saved = std::get<LoadedScene>(load).scene;
    // The second finish was painted over the first, and the last one is what the file holds.
    EXPECT_EQ(saved.picture.pixel(wx, wy), qRgb(20, 0, 0));
    EXPECT_EQ(ReflectanceOf(saved).At(wx, wy), 20 / 255.0);

    // One undo for each finish brings back the scene's own wall and its 5 %.
    bench->Undo();
    bench->Undo();
    EXPECT_EQ(bench->Doc().SceneToTrace()->reflectance.At(wx, wy), 0.05);
    EXPECT_NEAR(scattered(), painted, 1e-6 * painted);
}

TEST_F(EditorTest, AnEditThatLeavesTheEyepieceOrEntranceUselessIsWarnedAboutOnce)
{
    // One edit and the text its warning must contain, if there is to be a warning.
    struct Case {
        const char* what;
        EditTool tool;
        std::int32_t material;
        QPoint from, to;
        const char* says; // in the one box; null for none
    };
    // The order matters, since each edit works on the scene the one before it left. The eyepiece
    // at (600, 300) begins in free space and warns; a wall painted into it makes it useful in
    // silence; freeing that wall warns again; and more free space elsewhere is quiet because the
    // eyepiece was useless already. The last two compare an entrance that stays within the tube
    // with one that crosses its walls.
    const Case cases[] = {
        {"an eyepiece on a wall", EditTool::Eyepiece, mcAbsorber, {336, 90}, {385, 95}, nullptr},
        {"an eyepiece in free space", EditTool::Eyepiece, mcAbsorber, {600, 300}, {620, 320}, "(600, 300)–(620, 320)"},
        {"a wall painted into it", EditTool::Rectangle, mcAbsorber, {605, 305}, {606, 306}, nullptr},
        {"the wall painted over again", EditTool::Line, mcFree, {600, 305}, {620, 305}, "(600, 300)–(620, 320)"},
        {"more free space, no news", EditTool::Rectangle, mcFree, {700, 300}, {710, 310}, nullptr},
        {"an entrance inside the tube", EditTool::Entrance, mcAbsorber, {250, 240}, {250, 470}, nullptr},
        {"an entrance across the walls", EditTool::Entrance, mcAbsorber, {250, 100}, {250, 600}, "x = 250"},
    };
    Editing(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bench->Editor().ChooseTool(c.tool);
        bench->Editor().Choose(*MaterialOf(c.material));
        // Boxes of earlier cases are dropped, so the count of one below is this edit's own.
        boxes.clear();
        DragOnPicture(c.from, c.to);
        if (!c.says) {
            EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes.front().text.contains(QString::fromUtf8(c.says))) << boxes.front().text.toStdString();
    }
}

// Ctrl+E turns the mode on, with a cross over the picture, the checked button on the tool bar and
// the status line saying so; the bare E key does nothing, and the next press is a ray again.
TEST_F(EditorTest, CtrlETurnsEditingOnVisiblyAndTheBareEKeyDoesNot)
{
    Form1->show();
    // Shortcuts reach only an active window, so the keys sent below would prove nothing without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    EXPECT_FALSE(tools->isVisible()) << "the window looks as it always did";
    // The attribute is set while a widget has a cursor of its own, so this says that the picture
    // has none yet.
    EXPECT_FALSE(Form1->Image2->testAttribute(Qt::WA_SetCursor));
    const QString counts = bench->Status().Text();

    // The key is sent to the form, to a button and to the picture, since a handler on one of them
    // would not show through the others.
    for (QWidget* focus : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form1->RadioButton1), static_cast<QWidget*>(Form1->Image2)}) {
        QTest::keyClick(focus, Qt::Key_E);
        EXPECT_FALSE(bench->Editor().Active()) << focus->objectName().toStdString();
    }
    Form1->RadioButton4->SetChecked(true);
    const std::size_t steps = bench->History().Steps().size();
    ClickOnPicture({420, 420});
    ASSERT_EQ(bench->History().Steps().size(), steps + 1);
    // After the bare E keys a click still launches a press, so the mode is off in effect and not
    // just in its flag.
    EXPECT_EQ(bench->History().Steps().back().kind, StepKind::Press);

    QTest::keyClick(Form1, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(bench->Editor().Active());
    EXPECT_TRUE(tools->isVisible());
    // The button the tool bar made for the same action the menu uses, so both show one state and
    // clicking it leaves the mode.
    auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(bench->Action("editscene")));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(Form1->Image2->cursor().shape(), Qt::CrossCursor);
    const auto* status = Form1->findChild<QStatusBar*>();
    ASSERT_NE(status, nullptr);
    // The labels are searched by their text, and only a visible one counts, because a hidden label
    // may keep its words.
    bool said = false;
    for (const QLabel* label : status->findChildren<QLabel*>())
        said = said || (label->isVisible() && label->text().contains(QStringLiteral("シーンを編集中")));
    EXPECT_TRUE(said);
    EXPECT_GE(tools->geometry().top(), 0);
    EXPECT_LE(tools->geometry().bottom(), bench->MenuBar().height()) << "the tool bar stays in the menu bar";

    // Leaving by the button must undo every visible sign: the tool bar, the cross and the words in
    // the status line.
    button->click();
    EXPECT_FALSE(bench->Editor().Active());
    EXPECT_FALSE(tools->isVisible());
    EXPECT_FALSE(Form1->Image2->testAttribute(Qt::WA_SetCursor));
    for (const QLabel* label : status->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text().contains(QStringLiteral("シーンを編集中")));
}

// 表示 > 接眼部と入口 draws the places over the picture where the window shows them, follows a
// moved eyepiece, and changes no picture layer, so exports and counts never see it.
TEST_F(EditorTest, ThePlacesOverlayShowsAboveThePictureAndNowhereElse)
{
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QAction* entry = bench->Action("places");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("接眼部と入口(&I)"));
    EXPECT_FALSE(entry->isChecked());
    // grab renders the widget together with its child widgets, so marks lying over the picture
    // show here, while PictureNow reads the bitmap alone.
    const QImage shownBefore = Form1->Image2->grab().toImage();
    const QImage picture = PictureNow();

    entry->trigger();
    EXPECT_TRUE(entry->isChecked());
    auto* overlay = Form1->findChild<QWidget*>("placesoverlay");
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->isVisible());
    QImage shown = Form1->Image2->grab().toImage();
    // One sample on the eyepiece, one in the entrance's column and one far from both, each
    // compared with the same pixel before the marks were shown.
    EXPECT_NE(shown.pixel(360, 95), shownBefore.pixel(360, 95)) << "the eyepiece is marked";
    EXPECT_NE(shown.pixel(198, 350), shownBefore.pixel(198, 350)) << "the entrance is marked";
    EXPECT_EQ(shown.pixel(700, 300), shownBefore.pixel(700, 300)) << "elsewhere the picture shows as it is";
    EXPECT_EQ(PictureNow(), picture);
    EXPECT_TRUE(Form1->Image1->Picture->Empty());
    // A saved picture is the same with the marks shown and without.
    QTemporaryDir dir;
    // Saved once with the marks and once without, then the marks are turned on again for the moved
    // eyepiece below.
    ASSERT_TRUE(bench->SavePictureTo(dir.filePath("marked.png")));
    entry->trigger();
    ASSERT_TRUE(bench->SavePictureTo(dir.filePath("plain.png")));
    entry->trigger();
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_EQ(QImage(dir.filePath("marked.png")), QImage(dir.filePath("plain.png")));

    Editing(true);
    bench->Editor().ChooseTool(EditTool::Eyepiece);
    DragOnPicture({600, 470}, {700, 480});
    shown = Form1->Image2->grab().toImage();
    // The middle of the new eyepiece, halfway between (600, 470) and (700, 480).
    EXPECT_NE(shown.pixel(650, 475), shownBefore.pixel(650, 475)) << "the moved eyepiece is marked";
    EXPECT_EQ(shown.pixel(360, 80), shownBefore.pixel(360, 80)) << "the old place is not";

    entry->trigger();
    EXPECT_FALSE(entry->isChecked());
    EXPECT_FALSE(bench->IsPlaces());
    EXPECT_FALSE(overlay->isVisible());
}

// In English, where every caption is longer, the tool bar still ends before the corner's button and
// says what it does.
TEST_F(FormTest, TheEditorsToolBarInEnglishStaysClearOfTheCornerButton)
{
    // Puts Japanese back when the test ends, even when an assertion returns early, so the tests
    // that follow find the language they expect.
    struct Japanese {
        ~Japanese() { UseLanguage(QStringLiteral("ja")); }
    } back;
    ASSERT_TRUE(UseLanguage(QStringLiteral("en")));
    // Attached only after the language is set, so the captions are made in English. For that
    // reason the test uses the plain form fixture, whose editor sibling has already attached a
    // workbench in SetUp.
    Workbench& bench = AttachWorkbench(*Form1);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    bench.Action("editscene")->trigger();
    auto* tools = Form1->findChild<QToolBar*>("editortools");
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(tools->isVisible());
    const QWidget* corner = bench.MenuBar().cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(corner, nullptr);
    // The longer English captions must not push the bar's right edge under the corner's button.
    EXPECT_LT(tools->geometry().right(), corner->geometry().left());
    EXPECT_EQ(bench.Action("places")->text(), QStringLiteral("Eyep&iece and Entrance"));
    bool said = false;
    for (const QLabel* label : Form1->findChild<QStatusBar*>()->findChildren<QLabel*>())
        said = said || (label->isVisible() && label->text().startsWith(QStringLiteral("Editing the scene: ")));
    EXPECT_TRUE(said);
}
