// An edited scene that no file holds is offered for saving before the window closes or an opened
// scene replaces it: Save writes it first, Discard goes on, Cancel keeps everything as it was.
#include "document/scenefile/LoadScene.h"
#include "tests/support/FormFixture.h"
#include "tests/support/ModalAnswers.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The macro comes from the build and must be a string literal, since QStringLiteral takes nothing
// else.
const QString kCorpus = QStringLiteral(PHOTONWALK_SCENE_CORPUS);

// The copy holds the pixels as they are at the call, so a picture kept from before a step can be
// compared with the one after it.
QImage PictureNow() { return Form1->Image2->Picture->Bitmap()->Image().copy(); }

class SaveOfferTest : public FormTest {
public: // the cases' steps take the fixture
    void SetUp() override
    {
        // The base goes first, because the lines below already use Form1, and the workbench is
        // attached to it before the window is shown.
        FormTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        bench = &AttachWorkbench(*Form1);
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }
    // A wall painted across the tube with the scene editor, as a drag does it.
    void PaintABaffle()
    {
        // Triggered once before the drag and once after it, so that the editor is on just for the
        // stroke. The drag goes from (560, 240) to (565, 300), 60 pixels down and 5 to the right.
        bench->Action("editscene")->trigger();
        QTest::mousePress(Form1->Image2, Qt::LeftButton, {}, {560, 240});
        QTest::mouseMove(Form1->Image2, {565, 300});
        QTest::mouseRelease(Form1->Image2, Qt::LeftButton, {}, {565, 300});
        bench->Action("editscene")->trigger();
        // A failed assertion leaves this helper alone, not the test that called it.
        ASSERT_TRUE(bench->Doc().SceneUnsaved());
    }
    // Whether the closing message has been shown.
    bool ClosingMessageShown() const
    {
        // The message is known by this piece of its text. The boxes pile up over a test, so the
        // callers clear them before the close they want to judge.
        return std::any_of(boxes.begin(), boxes.end(), [](const ShownBox& box) { return box.text.contains("2010"); });
    }
    // A member of the fixture, so it outlasts the TearDown and SetUp that a test calls between its
    // cases; the files go with it at the end.
    QTemporaryDir folder;
    // Set anew by SetUp, since the workbench belongs to the form that was just built.
    Workbench* bench = nullptr;
};

} // namespace

TEST_F(SaveOfferTest, ClosingAnEditedSceneAsksAndEachAnswerDoesWhatItSays)
{
    struct Case {
        const char* what;
        int button;
        // A null pointer means that no file dialog is expected, which is not the same as "", where
        // one is expected and gets cancelled.
        const char* chosenFile; // for Save: the file dialog's answer ("" cancels it)
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {"Cancel", QMessageBox::Cancel, nullptr, false, false},
        {"Discard", QMessageBox::Discard, nullptr, true, false},
        {"Save, a file chosen", QMessageBox::Save, "edited.png", true, true},
        {"Save, the file dialog cancelled", QMessageBox::Save, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that closed the window needs a new form. After Cancel the window is still open
        // with its edit, so the next case paints the same wall over it and the scene is still
        // unsaved.
        if (!Form1->isVisible()) {
            TearDown();
            SetUp();
        }
        PaintABaffle();
        const QImage edited = PictureNow();
        boxes.clear();
        ModalAnswers answers;
        answers.ThenPress(c.button);
        const QString file = c.chosenFile && *c.chosenFile ? folder.filePath(QString::fromUtf8(c.chosenFile)) : QString();
        // Prepared after the button press, in the order in which the two dialogs come up.
        if (c.chosenFile)
            answers.ThenChooseFile(file);
        EXPECT_EQ(Form1->close(), c.closes);
        EXPECT_EQ(answers.Unexpected(), 0);
        EXPECT_TRUE(answers.AllAnswered());
        // The file dialog is not counted among the questions: the Save cases prepare two answers
        // and still expect one question.
        ASSERT_EQ(answers.Questions().size(), 1u);
        EXPECT_EQ(Form1->isVisible(), !c.closes);
        EXPECT_EQ(ClosingMessageShown(), c.closes) << "the closing message comes exactly when the window closes";
        EXPECT_EQ(PictureNow(), edited) << "the scene stays as edited";
        if (c.saved) {
            // Read back from the disk, so the check covers the written file and not just the
            // program's word that it saved.
            SceneLoad load = LoadSceneFile(file);
            ASSERT_TRUE(std::holds_alternative<LoadedScene>(load));
            EXPECT_EQ(std::get<LoadedScene>(load).scene.picture, edited) << "saved before closing";
        } else if (!file.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(file));
        }
    }
}

TEST_F(SaveOfferTest, NothingIsAskedOfASceneThatAFileHoldsAsItIs)
{
    struct Case {
        const char* what;
        // The steps get the fixture as an argument because the functions in the table capture
        // nothing.
        std::function<void(SaveOfferTest&)> before;
    };
    const Case cases[] = {
        {"the built-in scene, untouched", [](SaveOfferTest&) {}},
        {"an edit undone", [](SaveOfferTest& t) { t.PaintABaffle(); t.bench->Undo(); }},
        {"an edit saved", [](SaveOfferTest& t) { t.PaintABaffle(); ASSERT_TRUE(t.bench->SaveSceneTo(t.folder.filePath("kept.png"))); }},
        {"a scene just opened", [](SaveOfferTest& t) { ASSERT_TRUE(t.bench->OpenSceneFile(kCorpus + "/good-baffles.png")); }},
        {"an edit, then another scene opened in its place with Discard", [](SaveOfferTest& t) {
             t.PaintABaffle();
             // These answers end with the step, before the test makes its own for the close.
             ModalAnswers answers;
             answers.ThenPress(QMessageBox::Discard);
             ASSERT_TRUE(t.bench->OpenSceneFile(kCorpus + "/good-baffles.png"));
             EXPECT_EQ(answers.Questions().size(), 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!Form1->isVisible()) {
            TearDown();
            SetUp();
        }
        c.before(*this);
        boxes.clear();
        // No answer is prepared, so a question at closing would be counted as unexpected.
        ModalAnswers answers;
        EXPECT_TRUE(Form1->close());
        EXPECT_EQ(answers.Unexpected(), 0) << "no question";
        EXPECT_TRUE(ClosingMessageShown());
    }
}

TEST_F(SaveOfferTest, OpeningAnotherSceneAsksOnlyForAGoodFileAndCancelKeepsTheEditedOne)
{
    PaintABaffle();
    const QImage edited = PictureNow();
    // Counted after the painting, so that the stroke itself is not taken for a step added by the
    // cancelled opening.
    const std::size_t steps = bench->History().Steps().size();
    {
        ModalAnswers answers;
        // The file is judged before the question is put: asking first would make the user give up
        // an edit for a scene that cannot be opened.
        EXPECT_FALSE(bench->OpenSceneFile(kCorpus + "/bad-wrong-size.png"));
        EXPECT_EQ(answers.Unexpected(), 0) << "a refused file asks nothing";
        EXPECT_EQ(boxes.size(), 1u) << "only its refusal";
    }
    {
        ModalAnswers answers;
        answers.ThenPress(QMessageBox::Cancel);
        EXPECT_FALSE(bench->OpenSceneFile(kCorpus + "/good-baffles.png"));
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(PictureNow(), edited);
        EXPECT_EQ(Form1->Caption(), "Photonwalk");
        EXPECT_EQ(bench->History().Steps().size(), steps) << "no step taken";
        EXPECT_TRUE(bench->Doc().SceneUnsaved());
    }
    {
        ModalAnswers answers;
        answers.ThenPress(QMessageBox::Discard);
        EXPECT_TRUE(bench->OpenSceneFile(kCorpus + "/good-baffles.png"));
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(Form1->Caption(), "Photonwalk - good-baffles.png");
    }
    // Undo brings the edited scene back: it is again one that no file holds.
    bench->Undo();
    // Opening was one step in the history, so a single Undo takes back the opened scene and leaves
    // the painted wall in place.
    EXPECT_EQ(PictureNow(), edited);
    EXPECT_TRUE(bench->Doc().SceneUnsaved());
}
