// Opening, switching, saving and editing scenes in the real window: the plane filled in place,
// the title, refusals that change nothing, undo of a scene step, the re-trace, the editor.
#include "window/app/toolkit/TBitmap.h"
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/LoadScene.h"
#include "document/scenefile/SaveScene.h"
#include "kernel/study/StrayLightStudy.h"
#include "window/studywindow/StudyWindow.h"
#include "tests/support/BenchFixture.h"
#include "tests/support/StudyRun.h"
#include "window/ui/StartPoint.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kCorpus = QStringLiteral(PHOTONWALK_SCENE_CORPUS);

// The ray layer as it is now, or nothing while it has no picture. Keeping the two apart lets a
// comparison tell an empty layer from one that is merely white.
std::optional<QImage> LayerNow()
{
    if (Form1->Image1->Picture->Empty())
        return std::nullopt;
    // A deep copy, so that what is drawn into the bitmap later does not change the snapshot.
    return Form1->Image1->Picture->Bitmap()->Image().copy();
}

QImage PictureNow() { return Form1->Image2->Picture->Bitmap()->Image().copy(); }

// Flattens the plane column by column, so pixel (x, y) stands at x * kPlaneHeight + y. With 700
// rows, (405, 310) is at 283810. Tests that look up a single pixel in the result depend on this
// order.
std::vector<std::int32_t> PlaneNow()
{
    std::vector<std::int32_t> codes;
    codes.reserve(static_cast<std::size_t>(kPlaneWidth) * kPlaneHeight);
    for (int x = 0; x < kPlaneWidth; ++x)
        codes.insert(codes.end(), PlaneB[x], PlaneB[x] + kPlaneHeight);
    return codes;
}

// Every value of the plane is the blue byte of the scene layer's picture.
bool PlaneMatchesPicture()
{
    // Copied once before the loops, since each call of PictureNow copies the whole picture.
    const QImage picture = PictureNow();
    for (int y = 0; y < kPlaneHeight; ++y) {
        // The picture has three bytes for each pixel with blue first, so the blue of x = 10 is
        // byte 30. Another pixel format would need another offset here.
        const uchar* row = picture.constScanLine(y);
        for (int x = 0; x < kPlaneWidth; ++x)
            if (PlaneB[x][y] != row[3 * x])
                return false;
    }
    return true;
}

// For files that must open. On a refusal the expectation names the path, then std::get throws and
// ends the test. Warnings are dropped, so tests that care about them call LoadSceneFile
// themselves.
Scene Loaded(const QString& path)
{
    SceneLoad load = LoadSceneFile(path);
    EXPECT_TRUE(std::holds_alternative<LoadedScene>(load)) << path.toStdString();
    return std::get<LoadedScene>(load).scene;
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class SceneSwitchTest : public BenchTest {};

} // namespace

TEST_F(SceneSwitchTest, AnOpenedSceneFillsTheOnePlaneAndNamesTheWindow)
{
    EXPECT_EQ(Form1->Caption(), "Photonwalk");
    // The address is kept, not the contents: opening must write new values into the existing
    // columns, so that whoever holds the pointer sees the new scene.
    const ScenePlane plane = PlaneB;
    const Scene baffles = Loaded(kCorpus + "/good-baffles.png");
    ASSERT_TRUE(bench->Scenes().Open(kCorpus + "/good-baffles.png"));
    EXPECT_EQ(PlaneB, plane) << "filled in place";
    EXPECT_EQ(PictureNow(), baffles.picture);
    EXPECT_TRUE(PlaneMatchesPicture());
    EXPECT_EQ(Form1->Caption(), "Photonwalk - good-baffles.png");
    // The metadata goes with the picture, since the study takes its entrance and eyepiece from
    // there.
    EXPECT_EQ(bench->Doc().SceneInUse().metadata, baffles.metadata);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SceneSwitchTest, TheSampleMenuOpensTheInstalledSamples)
{
    QMenu* samples = nullptr;
    // Looks one level below the menu bar, for an entry that is itself a submenu. Actions without a
    // menu are passed over, and a renamed entry leaves samples null for the assertion below.
    for (QAction* menu : bench->MenuBar().actions())
        if (menu->menu())
            for (QAction* entry : menu->menu()->actions())
                if (entry->text() == "サンプル(&E)")
                    samples = entry->menu();
    ASSERT_NE(samples, nullptr);
    // By what they show, the built-in telescope first, each tip saying more and each entry's file its data.
    QStringList names, files;
    for (QAction* entry : samples->actions()) {
        names << entry->text();
        files << entry->data().toString();
        EXPECT_FALSE(entry->toolTip().isEmpty()) << entry->text().toStdString();
    }
    // Names and files are compared as whole lists, so order and number count too. Position 1 in
    // both is the baffles scene that is triggered below.
    EXPECT_EQ(names, (QStringList{"内蔵のニュートン式望遠鏡", "バッフル 3 枚の筒", "フード付きの筒", "黒くない筒（鏡の壁）",
                                  "口径 200 mm F4.5 放物面鏡", "口径 150 mm F8 球面鏡", "口径 150 mm F3 球面鏡", "口径 150 mm F3 放物面鏡"}));
    EXPECT_EQ(files, (QStringList{"telescope.png", "baffles.png", "dew-shield.png", "mirror-walls.png", "newtonian-200-f4.5.png",
                                  "newtonian-150-f8-sphere.png", "fast-150-f3-sphere.png", "fast-150-f3-paraboloid.png"}));
    EXPECT_TRUE(samples->toolTipsVisible());
    EXPECT_EQ(samples->actions()[1]->toolTip(), "筒の中の 3 枚のバッフルが、壁から接眼部へ向かう迷光をさえぎります。");
    samples->actions()[1]->trigger();
    EXPECT_EQ(Form1->Caption(), "Photonwalk - baffles.png");
    // Pixel (561, 245) is free in the built-in scene and a wall in this one, so it proves that the
    // plane itself was changed, not just the caption.
    EXPECT_EQ(PlaneB[561][245], mcAbsorber) << "a baffle stands in the tube";
    EXPECT_TRUE(PlaneMatchesPicture());
}

TEST_F(SceneSwitchTest, AFileDroppedOnTheWindowOpensAsTheScene)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kCorpus + "/good-baffles.png")});
    QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so whether it was accepted can be read at
    // once.
    QCoreApplication::sendEvent(Form1, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(500, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form1, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Opened once the drop has returned.
    EXPECT_TRUE(QTest::qWaitFor([] { return Form1->Caption() == "Photonwalk - good-baffles.png"; }));
    // Read only after the wait above has seen the new caption, because the scene is not yet open
    // when the drop event returns.
    EXPECT_TRUE(PlaneMatchesPicture());
    EXPECT_EQ(PlaneB[561][245], mcAbsorber);
}

TEST_F(SceneSwitchTest, IgnoredMetadataIsShownInOneBoxOnceTheSceneIsOpen)
{
    const QString file = kCorpus + "/good-metadata-malformed.png";
    // The caption when the box comes: the scene must already be the one shown.
    QString captionAtBox;
    // Takes the place of the fixture's answerer, so it has to fill boxes itself for the counts
    // below to work.
    SetBoxAnswerer([&](BoxKind kind, const QString& caption, const QString& text) {
        captionAtBox = Form1->Caption();
        boxes.push_back({kind, caption, text});
    });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form1, &enter);
    QDropEvent drop(QPointF(500, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form1, &drop);
    // The box comes after the drop has returned, so the test has to let the event loop run until
    // it is there.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.empty(); }));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Message);
    EXPECT_EQ(captionAtBox, "Photonwalk - good-metadata-malformed.png");
    // Loading the file directly gives the expected warnings, so the test does not repeat their
    // wording.
    const QStringList warnings = std::get<LoadedScene>(LoadSceneFile(file)).warnings;
    ASSERT_EQ(warnings.size(), 2);
    // Both warnings share one box, with a blank line between them.
    EXPECT_EQ(boxes[0].text.split("\n\n"), warnings) << boxes[0].text.toStdString();
    EXPECT_TRUE(warnings[0].contains("Photonwalk-Eyepiece") && warnings[0].contains("336,95,385"));
    EXPECT_TRUE(warnings[1].contains("Photonwalk-Entrance") && warnings[1].contains("1000,0,0"));
    EXPECT_TRUE(PlaneMatchesPicture());
    // The malformed value is left out altogether, not replaced by the built-in eyepiece.
    EXPECT_EQ(bench->Doc().SceneInUse().metadata.eyepiece, std::nullopt);

    // Undo and redo put the scene back without telling again.
    bench->History().Undo();
    // Going back and forth ends on the same scene, so a count above 1 below would mean that the
    // redo had shown the warnings again.
    bench->History().Redo();
    EXPECT_EQ(Form1->Caption(), "Photonwalk - good-metadata-malformed.png");
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(SceneSwitchTest, ARefusedFileShowsOneBoxAndKeepsSceneDrawingAndHistory)
{
    // Gives the layer and the history something to lose; on an empty drawing the comparisons below
    // would prove little.
    ScatterClicksInTheTube();
    const std::size_t steps = bench->History().Steps().size();
    const auto layer = LayerNow();
    const QImage picture = PictureNow();
    const auto plane = PlaneNow();
    // Each file comes with a text that its message must contain: the required width for the wrong
    // size, the file's name for the others.
    const std::pair<const char*, const char*> files[] = {
        {"bad-wrong-size.png", "1000"}, {"bad-text.txt", "bad-text.txt"},
        {"bad-bottom-left-wall.png", "bad-bottom-left-wall.png"}, {"no-such-file.png", "no-such-file.png"}};
    for (const auto& [file, mentions] : files) {
        // Cleared for each file, so that the count of one belongs to this refusal alone.
        boxes.clear();
        EXPECT_FALSE(bench->Scenes().Open(kCorpus + '/' + file)) << file;
        ASSERT_EQ(boxes.size(), 1u) << file;
        // The window shows the loader's own message unchanged.
        EXPECT_EQ(boxes[0].text, std::get<SceneRefusal>(LoadSceneFile(kCorpus + '/' + file)).Message()) << file;
        EXPECT_TRUE(boxes[0].text.contains(mentions)) << file;
        // All the state is compared after each file, so a partial change is blamed on the file
        // that caused it.
        EXPECT_EQ(bench->History().Steps().size(), steps) << file;
        EXPECT_EQ(LayerNow(), layer) << file;
        EXPECT_EQ(PictureNow(), picture) << file;
        EXPECT_EQ(PlaneNow(), plane) << file;
        EXPECT_EQ(Form1->Caption(), "Photonwalk") << file;
    }
}

TEST_F(SceneSwitchTest, UndoOfASceneChangeBringsBackTheSceneAndItsDrawing)
{
    ScatterClicksInTheTube();
    const auto layer = LayerNow();
    const QImage picture = PictureNow();
    const auto plane = PlaneNow();
    // Copied, because opening the scene replays the clicks and may move the global start point.
    const TStartPoint start = StartPoint;
    ASSERT_TRUE(bench->Scenes().Open(kCorpus + "/good-baffles.png"));
    // Opening has already drawn the earlier clicks again on the new scene; this layer is what the
    // redo must bring back.
    const auto retraced = LayerNow();
    // Were the two layers alike, the undo below would pass without restoring anything.
    ASSERT_NE(retraced, layer) << "the baffles stop some of the light";
    EXPECT_EQ(bench->History().Steps().back().kind, StepKind::Scene);

    bench->Undo();
    // The undo takes back the scene, its plane, the re-traced drawing, the caption and the start
    // point in one step.
    EXPECT_EQ(LayerNow(), layer);
    EXPECT_EQ(PictureNow(), picture);
    EXPECT_EQ(PlaneNow(), plane);
    EXPECT_EQ(Form1->Caption(), "Photonwalk");
    EXPECT_EQ(StartPoint.x, start.x);
    EXPECT_EQ(StartPoint.y, start.y);

    bench->Redo();
    // The redo must give the same pixels as the first opening, not the drawing that belonged to
    // the old scene.
    EXPECT_EQ(LayerNow(), retraced);
    EXPECT_EQ(Form1->Caption(), "Photonwalk - good-baffles.png");
    EXPECT_TRUE(PlaneMatchesPicture());
}

TEST_F(SceneSwitchTest, TheRetraceDrawsWhatTheSameClicksDrawOnTheNewScene)
{
    // With and without an erase first: the layer starts white, or empty, as a fresh session's would.
    for (const bool erased : {false, true}) {
        // Undoes everything that the previous round left, so that both rounds begin with an empty
        // history.
        while (bench->History().CanUndo())
            bench->Undo();
        if (erased)
            bench->Erase();
        // First half: the scene is opened and then clicked on, which gives the drawing to be
        // matched. The second half makes the same clicks first and opens the scene afterwards, so
        // that the drawing comes from the re-trace.
        ASSERT_TRUE(bench->Scenes().Open(kCorpus + "/good-baffles.png"));
        ScatterClicksInTheTube();
        const auto fresh = LayerNow();
        // The label's text is kept as well, since the re-trace has to bring the displayed start up
        // to date and not only the pixels.
        const QString start = Form1->Label1->Caption();

        while (bench->History().CanUndo())
            bench->Undo();
        // Cleared by hand, so that the second half does not begin with the start point that the
        // first half left.
        StartPoint = {};
        if (erased)
            bench->Erase();
        ScatterClicksInTheTube();
        ASSERT_TRUE(bench->Scenes().Open(kCorpus + "/good-baffles.png"));
        EXPECT_EQ(LayerNow(), fresh) << "erased " << erased;
        EXPECT_EQ(Form1->Label1->Caption(), start);
        EXPECT_TRUE(Form1->RadioButton2->Checked()) << "the kind stays as the user left it";
    }
}

TEST_F(SceneSwitchTest, ARefusedStartOnTheNewSceneAimsFromTheOldStartWithoutABox)
{
    // With this button checked a press sets the start, and the press after it aims a ray. It is
    // checked again before the second start for that reason.
    Form1->RadioButton4->SetChecked(true);
    ClickOnPicture({300, 350});
    ClickOnPicture({900, 300});
    Form1->RadioButton4->SetChecked(true);
    ClickOnPicture({561, 245}); // free here, a baffle in the other scene
    ClickOnPicture({950, 460});
    // Drops whatever the clicks showed, so that the check below sees only boxes from opening the
    // scene.
    boxes.clear();
    ASSERT_TRUE(bench->Scenes().Open(kCorpus + "/good-baffles.png"));
    EXPECT_TRUE(boxes.empty());
    // On the new scene the start at (561, 245) falls into a baffle and is refused. The start stays
    // at (300, 350), and the last press aims from there.
    EXPECT_EQ(StartPoint.x, 300);
    EXPECT_EQ(StartPoint.y, 350);
    // The replay passes through the start button too, and must end with the aiming button checked
    // as after the user's own clicks.
    EXPECT_TRUE(Form1->RadioButton5->Checked());
}

TEST_F(SceneSwitchTest, ThePaintedRectangleChangesExactlyItsPixelsAndUndoRestoresThem)
{
    // Both the picture and the plane are kept, because painting has to change the two together.
    const QImage before = PictureNow();
    const auto planeBefore = PlaneNow();
    bench->Action("editscene")->trigger();
    ASSERT_TRUE(bench->Action("editscene")->isChecked());
    // Counted after the mode is switched on, so that the one step more is the drag alone.
    const std::size_t steps = bench->History().Steps().size();
    // The drag runs from bottom right to top left and must give the same rectangle as the other
    // way round: columns 405 to 420 and rows 310 to 330, 16 * 21 = 336 pixels.
    DragOnPicture({420, 330}, {405, 310}); // corners in either order, both included
    EXPECT_EQ(bench->History().Steps().size(), steps + 1);
    EXPECT_TRUE(Form1->Image1->Picture->Empty()) << "no ray was launched";
    const QImage after = PictureNow();
    // QRect made from two corner points contains both of them, which matches the inclusive corners
    // of the drag.
    const QRect painted(QPoint(405, 310), QPoint(420, 330));
    for (int y = 0; y < kPlaneHeight; ++y)
        for (int x = 0; x < kPlaneWidth; ++x) {
            const bool inside = painted.contains(x, y);
            // No material has been chosen in this test, so what is painted is the absorber, shown
            // in black.
            ASSERT_EQ(after.pixel(x, y), inside ? qRgb(0, 0, 0) : before.pixel(x, y)) << x << "," << y;
            // The index follows the column order of PlaneNow.
            ASSERT_EQ(PlaneB[x][y], inside ? mcAbsorber : planeBefore[static_cast<std::size_t>(x) * kPlaneHeight + y]);
        }
    // One undo must restore the whole rectangle, in the picture and in the plane.
    bench->Undo();
    EXPECT_EQ(PictureNow(), before);
    EXPECT_EQ(PlaneNow(), planeBefore);
    bench->Redo();
    EXPECT_EQ(PictureNow(), after);
    EXPECT_TRUE(PlaneMatchesPicture());
}

TEST_F(SceneSwitchTest, ANewBaffleStopsTheRayAlreadyDrawnAndPressesWorkAgainOutsideTheMode)
{
    // Right of the diagonal, along the tube to the primary.
    Form1->RadioButton4->SetChecked(true);
    // Start and target share row 420, so the ray runs level and can be checked by x alone.
    ClickOnPicture({420, 420});
    ClickOnPicture({900, 420});
    const QRgb red = qRgb(255, 0, 0);
    // Makes sure that the ray passes x = 800 before the wall is there; otherwise its absence later
    // would mean nothing.
    ASSERT_EQ(LayerNow()->pixel(800, 420), red);

    bench->Action("editscene")->trigger();
    // The wall covers columns 700 to 705 and rows 400 to 440, right across the ray. Painting it
    // traces the earlier presses again on the changed scene.
    DragOnPicture({700, 400}, {705, 440});
    // In front of the wall the ray is still drawn, so the re-trace did run and did not just clear
    // the layer.
    EXPECT_EQ(LayerNow()->pixel(650, 420), red);
    for (int x = 706; x < 940; ++x)
        ASSERT_EQ(LayerNow()->pixel(x, 420), qRgb(255, 255, 255)) << x << ": stopped at the new wall";

    // The action is a toggle: triggered a second time, it leaves the edit mode.
    bench->Action("editscene")->trigger();
    EXPECT_FALSE(bench->Editor().Active());
    const std::size_t steps = bench->History().Steps().size();
    // Outside the mode the same kind of press is recorded as a step of its own again, and does not
    // paint.
    ClickOnPicture({450, 500});
    EXPECT_EQ(bench->History().Steps().size(), steps + 1);
    EXPECT_EQ(bench->History().Steps().back().kind, StepKind::Press);
}

TEST_F(SceneSwitchTest, TheChosenMaterialIsPaintedAndAnEditedSceneSavesAndOpensAgain)
{
    // Each round paints over the same rectangle, so a material that failed to paint would leave
    // the code of the one before it.
    for (const Material& material : kMaterials) {
        bench->Editor().Choose(material);
        bench->Action("editscene")->trigger();
        DragOnPicture({600, 100}, {610, 120});
        // Leaves the mode again, so that the trigger at the start of the next round switches it on
        // and not off.
        bench->Action("editscene")->trigger();
        // (605, 110) is the middle of the rectangle. Code and colour are checked separately, as
        // the plane and the picture are both written.
        EXPECT_EQ(PlaneB[605][110], material.code) << material.english;
        EXPECT_EQ(PictureNow().pixel(605, 110), material.Colour()) << material.english;
    }
    bench->Editor().Choose(kMaterials[2]);
    bench->Action("editscene")->trigger();
    DragOnPicture({600, 100}, {610, 120});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("edited.png");
    ASSERT_TRUE(bench->SaveSceneTo(path));
    // Read back from disk through the loader, which also proves that the edited scene is one it
    // accepts.
    const Scene saved = Loaded(path);
    EXPECT_EQ(saved.picture, PictureNow());
    EXPECT_EQ(saved.metadata, bench->Doc().SceneInUse().metadata);
}

// 解析 > 迷光の角度特性… studies the scene in use where its file says light enters and is counted.
TEST_F(SceneSwitchTest, TheStudyWindowStudiesTheOpenedScenesOwnEntranceAndEyepiece)
{
    Scene narrow = BuiltInScene();
    // Rows 300 to 320 are 21 rows, against 239 for the built-in entrance, so the number of rays
    // shows which entrance was used.
    narrow.metadata.entrance = Entrance{198, 300, 320};
    // Ends at column 360 instead of 385, which leaves 25 of the 50 eyepiece pixels.
    narrow.metadata.eyepiece = PixelRect{336, 95, 360, 95};
    QTemporaryDir folder;
    const QString path = folder.filePath("narrow.png");
    ASSERT_FALSE(SaveSceneFile(path, narrow));
    ASSERT_TRUE(bench->Scenes().Open(path));

    bench->OpenStudy();
    auto* study = Form1->findChild<StudyWindow*>();
    ASSERT_NE(study, nullptr);
    // Runs from 0 to 1 degree in steps of 1, which gives the two angles listed below.
    ASSERT_TRUE(RunStudyWindow(*study, 0, 1, 1));

    // Taken from the plane after the scene was opened, so the expected counts rest on the same
    // material as the window's study.
    const MaterialBytes bytes(PlaneB);
    const double angles[] = {0, 1};
    // The expected counts come from calling the study directly with the file's own regions. A
    // window that fell back on the built-in ones would differ.
    EXPECT_EQ(study->LastCounts(), RunStudy({bytes, narrow.metadata.primary, *narrow.metadata.eyepiece, *narrow.metadata.entrance}, angles));
    ASSERT_EQ(study->LastCounts().size(), 2u);
    EXPECT_EQ(study->LastCounts()[0].rays, 21) << "the file's 21 rows, not the tube's 239";
    EXPECT_EQ(study->AllRuns().back().name, "narrow.png (ρ 5 %)") << "named after the file";
    // Closing only hides the window. Opening the study again must show the same object, not add a
    // second child to the form.
    study->close();
    bench->OpenStudy();
    EXPECT_EQ(Form1->findChildren<StudyWindow*>(), QList<StudyWindow*>{study}) << "the one window again";
    EXPECT_TRUE(study->isVisible());
    study->close();
}
