// The session over the real window: steps recorded per press and erase, undo and redo pixel for pixel.
#include "window/app/toolkit/TCanvas.h"
#include "window/session/DrawingLayer.h"
#include "window/session/Session.h"
#include "tests/support/FormFixture.h"
#include "window/ui/StartPoint.h"
#include "document/model/Document.h"
#include "document/scenefile/BuiltInScene.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The drawing layer's pixels, or nothing while it has no picture (the face shows).
std::optional<QImage> LayerNow()
{
    if (Form1->Image1->Picture->Empty())
        return std::nullopt;
    return Form1->Image1->Picture->Bitmap()->Image().copy();
}

struct Action {
    enum { Kind, Role, Press, Erase } what;
    QPoint at{};
    TRadioButton* TForm1::*button = nullptr;
};

Action Choose(TRadioButton* TForm1::*button) { return {Action::Kind, {}, button}; }
Action PressAt(int x, int y) { return {Action::Press, {x, y}}; }
Action EraseAll() { return {Action::Erase}; }

} // namespace

class SessionUndo : public FormTest, public ::testing::WithParamInterface<std::size_t> {};

// Every kind of step, a refused start and an erase among them, undone to the face-coloured start
// and redone, with snapshots every step, every second step, or none.
TEST_P(SessionUndo, UndoAndRedoGiveBackEveryLayerStatePixelForPixel)
{
    Document document(BuiltInScene());
    Session session(*Form1, document, GetParam());
    const std::vector<Action> actions{
        PressAt(200, 300),                                       // accepted start: first use, white
        Choose(&TForm1::RadioButton2), PressAt(450, 500),        // scatter into the lower wall
        Choose(&TForm1::RadioButton3), PressAt(700, 260),        // parallel beam
        EraseAll(),                                              //
        Choose(&TForm1::RadioButton1), PressAt(900, 350),        // single onto the primary
        Choose(&TForm1::RadioButton4), PressAt(600, 234),        // refused start: a ray all the same
        Choose(&TForm1::RadioButton2), PressAt(100, 650),        // scatter from the unchanged start
    };
    std::vector<std::optional<QImage>> states{LayerNow()};
    std::vector<TStartPoint> starts{StartPoint};
    for (const Action& action : actions) {
        if (action.what == Action::Kind || action.what == Action::Role)
            (Form1->*action.button)->SetChecked(true);
        else if (action.what == Action::Press)
            ClickOnPicture(action.at);
        else
            QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
        if (action.what == Action::Press || action.what == Action::Erase) {
            states.push_back(LayerNow());
            starts.push_back(StartPoint);
        }
    }
    ASSERT_EQ(session.Steps().size(), states.size() - 1);
    ASSERT_EQ(boxes.size(), 1u) << "the refused start";
    ASSERT_FALSE(states[0].has_value());

    const QString label2 = Form1->Label2->Caption();
    for (std::size_t k = states.size() - 1; k > 0; --k) {
        ASSERT_TRUE(session.CanUndo());
        session.Undo();
        EXPECT_EQ(LayerNow(), states[k - 1]) << "after undoing step " << k;
        EXPECT_EQ(StartPoint.x, starts[k - 1].x) << k;
        EXPECT_EQ(StartPoint.y, starts[k - 1].y) << k;
    }
    EXPECT_FALSE(session.CanUndo());
    EXPECT_TRUE(Form1->Image1->Picture->Empty()) << "back to the face-coloured start";
    // The role, the kind and the end read-out are the user's, not the history's; the start read-out
    // shows the start the next ray is aimed from.
    EXPECT_TRUE(Form1->RadioButton5->Checked());
    EXPECT_TRUE(Form1->RadioButton2->Checked());
    EXPECT_EQ(Form1->Label1->Caption(), QStringLiteral("始点 (0,0)"));
    EXPECT_EQ(Form1->Label2->Caption(), label2);

    for (std::size_t k = 1; k < states.size(); ++k) {
        ASSERT_TRUE(session.CanRedo());
        session.Redo();
        EXPECT_EQ(LayerNow(), states[k]) << "after redoing step " << k;
        EXPECT_EQ(StartPoint.x, starts[k].x) << k;
    }
    EXPECT_FALSE(session.CanRedo());
    EXPECT_EQ(boxes.size(), 1u) << "a redo shows no message again";
}

INSTANTIATE_TEST_SUITE_P(Snapshots, SessionUndo, ::testing::Values(1, 2, 0),
                         [](const auto& info) { return "every_" + std::to_string(info.param); });

TEST_F(FormTest, AStepRecordsItsInputAndTheRaysItTraced)
{
    Document document(BuiltInScene());
    Session session(*Form1, document);
    ClickOnPicture({200, 300});
    Form1->RadioButton2->SetChecked(true);
    ClickOnPicture({450, 500});
    Form1->RadioButton3->SetChecked(true);
    ClickOnPicture({260, 290});
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);

    const auto& steps = session.Steps();
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].kind, StepKind::Press);
    EXPECT_EQ(steps[0].press.role, MouseRole::Start);
    EXPECT_EQ(steps[0].startBefore.x, 0);
    EXPECT_EQ(steps[0].startAfter.x, 200);
    EXPECT_TRUE(steps.Rays(0).empty()) << "an accepted start traces nothing";
    EXPECT_EQ(steps[1].press.role, MouseRole::End);
    EXPECT_EQ(steps[1].press.kind, RayKind::Scatter);
    EXPECT_EQ(steps[1].press.x, 450);
    EXPECT_EQ(steps.Rays(1).size(), 127u);
    EXPECT_EQ(steps[2].press.kind, RayKind::Parallel);
    EXPECT_EQ(steps.Rays(2).size(), 11u);
    EXPECT_EQ(steps.Rays(2)[0].role, RayRole::Main);
    EXPECT_EQ(steps[3].kind, StepKind::Erase);
    EXPECT_TRUE(session.VisibleRays().empty()) << "the erase hides everything before it";

    session.Undo();
    const auto visible = session.VisibleRays();
    std::size_t drawn = 0;
    for (std::size_t i : {1u, 2u})
        for (const TracedRay& ray : steps.Rays(i))
            drawn += ray.Drawn();
    EXPECT_EQ(visible.size(), drawn);
    EXPECT_EQ(visible.front().vertices.size(), steps.Rays(1)[0].vertices.size());
    EXPECT_EQ(visible.front().march.x, steps.Rays(1)[0].march.x);
}

TEST_F(FormTest, ANewStepAfterAnUndoDropsTheRedoSteps)
{
    Document document(BuiltInScene());
    Session session(*Form1, document);
    int changes = 0;
    session.OnChange([&] { ++changes; });
    ClickOnPicture({200, 300});
    ClickOnPicture({450, 500});
    ClickOnPicture({300, 500});
    session.Undo();
    session.Undo();
    EXPECT_TRUE(session.CanRedo());
    ClickOnPicture({600, 300});
    EXPECT_FALSE(session.CanRedo());
    ASSERT_EQ(session.Steps().size(), 2u);
    EXPECT_EQ(session.Steps()[1].press.x, 600);
    EXPECT_EQ(changes, 6);

    // The layer equals that of a fresh window given the same two clicks.
    const auto kept = LayerNow();
    session.Undo();
    session.Undo();
    Form1->RadioButton4->SetChecked(true);
    ClickOnPicture({200, 300});
    ClickOnPicture({600, 300});
    EXPECT_EQ(LayerNow(), kept);
}

TEST_F(FormTest, WithoutASessionThePressesGoStraightToTheWindow)
{
    {
        Document document(BuiltInScene());
        Session session(*Form1, document);
        ClickOnPicture({200, 300});
        EXPECT_EQ(session.Steps().size(), 1u);
    }
    ClickOnPicture({450, 500}); // the handler is the window's own again
    EXPECT_EQ(StartPoint.x, 200);
    EXPECT_EQ(Form1->Label2->Caption(), "終点 (450,500)");
}

// A long session with the layer kept every 32 presses: an undo at any depth, and a redo after it,
// give the layer a fresh session of the same steps drew (kept as packed layers, which are equal
// exactly when the pixels, pen and brush are).
TEST_F(FormTest, UndoAtAnyDepthOfALongSessionGivesTheLayerTheSameStepsDrew)
{
    Document document(BuiltInScene());
    Session session(*Form1, document);
    Form1->RadioButton2->SetChecked(true);
    const auto same = [](const LayerState& a, const LayerState& b) {
        return a.empty == b.empty && a.pixels == b.pixels && a.pen.Color == b.pen.Color && a.pen.Width == b.pen.Width &&
               a.brush.Color == b.brush.Color;
    };
    std::vector<LayerState> states{CaptureLayer(*Form1->Image1)};
    ClickOnPicture({200, 300});
    states.push_back(CaptureLayer(*Form1->Image1));
    for (int i = 0; i < 150; ++i) {
        if (i == 70)
            QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
        else {
            (i % 5 == 0 ? Form1->RadioButton3 : Form1->RadioButton2)->SetChecked(true);
            ClickOnPicture({20 + (i * 37) % 960, 20 + (i * 53) % 660});
        }
        states.push_back(CaptureLayer(*Form1->Image1));
    }
    ASSERT_EQ(session.Steps().size(), states.size() - 1);
    for (std::size_t k = states.size() - 1; k > 0; --k) {
        session.Undo();
        ASSERT_TRUE(same(CaptureLayer(*Form1->Image1), states[k - 1])) << "after undoing step " << k;
        // Every seventh depth: a redo there too.
        if (k % 7 == 0) {
            session.Redo();
            ASSERT_TRUE(same(CaptureLayer(*Form1->Image1), states[k])) << "after redoing step " << k;
            session.Undo();
        }
    }
    EXPECT_FALSE(session.CanUndo());
}

// A kept layer holds its packed bytes and no more: a white one next to nothing.
TEST_F(FormTest, AKeptWhiteLayerHoldsNextToNothing)
{
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    const LayerState kept = CaptureLayer(*Form1->Image1);
    ASSERT_FALSE(kept.empty);
    EXPECT_EQ(kept.palette.size(), 1);
    EXPECT_LE(kept.pixels.capacity(), 1024) << "the room asked for while packing is given back";
    RestoreLayer(*Form1->Image1, kept);
    EXPECT_EQ(Form1->Image1->Picture->Bitmap()->Image().pixel(500, 350), qRgb(255, 255, 255));
}
