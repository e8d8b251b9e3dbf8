// The drawing layer and the panel's face drawn without a widget, against the real window's pixels:
// the same steps on a LayerPicture give what Image1 holds, and PanelFace what Panel1 paints.
#include "document/density/DensityPicture.h"
#include "document/density/SessionDensity.h"
#include "document/drawing/LayerPicture.h"
#include "document/drawing/PanelFace.h"
#include "document/drawing/WindowFont.h"
#include "document/model/Document.h"
#include "document/scenefile/BuiltInScene.h"
#include "tests/support/BenchFixture.h"
#include "window/app/toolkit/TBitmap.h"
#include "window/sceneswitch/CurrentScene.h"
#include "window/session/Session.h"
#include "window/workbench/Workbench.h"

#include <QTest>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// No value means the layer has never been drawn on, which is different from a layer that holds a
// picture. The deep copy keeps the snapshot independent of later drawing on the bitmap.
std::optional<QImage> WindowLayer()
{
    if (Form1->Image1->Picture->Empty())
        return std::nullopt;
    return Form1->Image1->Picture->Bitmap()->Image().copy();
}

// The steps in effect drawn on a fresh picture, the way each kind of step draws on the layer.
std::optional<QImage> StepsOnAPicture(const History& steps)
{
    // Starts afresh at each call and replays only the first Done() steps, so steps that were
    // undone leave no trace and blank is again a possible result.
    LayerPicture picture;
    for (std::size_t i = 0; i < steps.Done(); ++i) {
        const Step& step = steps[i];
        switch (step.kind) {
        case StepKind::Press:
        case StepKind::Starlight: picture.Draw(steps.Rays(i)); break;
        case StepKind::Erase: picture.Erase(); break;
        case StepKind::Scene:
            // A scene step replaces all that came before it: the layer goes blank, is erased if
            // the step says so, and then gets the rays of the presses it carries. With neither an
            // erase nor presses it has to stay blank, which is why Draw is not called for an empty
            // list.
            picture.Blank();
            if (step.scene->erasedBefore)
                picture.Erase();
            if (!step.scene->presses.empty())
                picture.Draw(steps.Rays(i));
            break;
        }
    }
    return picture.Pixels();
}

// One thing the user does on the real window.
using Action = std::function<void(Workbench&)>;

// Takes a pointer to member, not a button: the action sets are built during static initialisation,
// before a fixture has made Form1. The button is looked up only when the action runs.
Action Choose(TRadioButton* TForm1::*button)
{
    return [button](Workbench&) { (Form1->*button)->SetChecked(true); };
}
Action PressAt(int x, int y)
{
    return [x, y](Workbench&) { ClickOnPicture({x, y}); };
}
Action EraseButton()
{
    return [](Workbench&) { QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton); };
}
Action Starlight(double degrees, int rows)
{
    return [degrees, rows](Workbench& bench) { bench.Starlight(StarlightInput{degrees, rows}); };
}
Action Undo()
{
    return [](Workbench& bench) { bench.Undo(); };
}
Action Redo()
{
    return [](Workbench& bench) { bench.Redo(); };
}
Action OpenBaffles()
{
    return [](Workbench& bench) {
        // ASSERT_TRUE leaves only this lambda; the test that called it goes on to its own
        // comparisons with the failure recorded.
        ASSERT_TRUE(bench.Scenes().Open(QStringLiteral(PHOTONWALK_SCENE_CORPUS "/good-baffles.png")));
    };
}

struct ActionSet {
    std::string name;
    std::vector<Action> actions;
    std::size_t refusals = 0; // message boxes the actions show
};

// Lets googletest print the set by its name in messages instead of dumping the bytes of the
// object.
void PrintTo(const ActionSet& set, std::ostream* out) { *out << set.name; }

// Has to stand before kActionSets, which copies it: globals in one source file are initialised
// from top to bottom.
const Action kStart = PressAt(300, 350); // an accepted start inside the tube: first use, nothing traced
const Action kStartRole = Choose(&TForm1::RadioButton4);

// Each set leads the layer through a different path. In the undo set, four undos go back over the
// start, the ray, the erase and the last press to a blank layer, and three redos stop short of
// that last press.
const std::vector<ActionSet> kActionSets{
    {"single_scatter_and_beam_presses",
     {kStartRole, kStart, Choose(&TForm1::RadioButton1), PressAt(900, 350), Choose(&TForm1::RadioButton2),
      PressAt(700, 250), Choose(&TForm1::RadioButton3), PressAt(700, 260)}},
    {"a_refused_start_still_fires_its_ray",
     {Choose(&TForm1::RadioButton2), kStartRole, PressAt(600, 234), PressAt(950, 460)},
     1},
    {"erase_first_then_presses_then_erase", {EraseButton(), kStartRole, kStart, PressAt(900, 300), EraseButton()}},
    {"starlight_on_a_blank_layer_and_over_presses",
     {Starlight(-4, 3), Choose(&TForm1::RadioButton2), kStartRole, kStart, PressAt(100, 400), Starlight(2.5, 1)}},
    {"undo_to_blank_and_redo",
     {Choose(&TForm1::RadioButton2), kStartRole, kStart, PressAt(900, 300), EraseButton(), PressAt(700, 250), Undo(),
      Undo(), Undo(), Undo(), Redo(), Redo(), Redo()}},
    {"scene_switch_draws_the_presses_anew_on_the_new_scene",
     {Choose(&TForm1::RadioButton2), kStartRole, kStart, PressAt(900, 300), PressAt(100, 400), OpenBaffles(), Undo(),
      Redo()}},
    {"scene_switch_with_no_drawing_leaves_the_layer_blank", {OpenBaffles(), Undo(), Redo()}},
    {"scene_switch_traces_the_presses_since_the_erase_again",
     {Choose(&TForm1::RadioButton2), kStartRole, kStart, PressAt(950, 460), EraseButton(), kStartRole, kStart,
      PressAt(700, 250), OpenBaffles(), PressAt(100, 400), Undo(), Undo(), Redo()}},
};

class LayerPictureTest : public BenchTest, public ::testing::WithParamInterface<ActionSet> {};

} // namespace

TEST_P(LayerPictureTest, TheStepsOnAPictureGiveTheWindowsLayerPixelForPixel)
{
    const std::vector<Action>& actions = GetParam().actions;
    // The whole history is replayed after every action and not just at the end, so a failure names
    // the first action after which the two pictures part.
    for (std::size_t k = 0; k < actions.size(); ++k) {
        actions[k](*bench);
        const std::optional<QImage> window = WindowLayer();
        const std::optional<QImage> picture = StepsOnAPicture(bench->History().Steps());
        // Presence is compared first, since a missing image must not be dereferenced. Blank on
        // both sides counts as agreement.
        ASSERT_EQ(picture.has_value(), window.has_value()) << "after action " << k;
        if (window) {
            ASSERT_EQ(*picture, *window) << "after action " << k;
        }
    }
    // Without steps both sides would stay blank and the loop would pass without having compared a
    // picture.
    EXPECT_FALSE(bench->History().Steps().empty()) << "the actions made steps";
    EXPECT_EQ(boxes.size(), GetParam().refusals);
}

INSTANTIATE_TEST_SUITE_P(ActionSets, LayerPictureTest, ::testing::ValuesIn(kActionSets),
                         [](const auto& info) { return info.param.name; });

// What free space shows before the layer's first use: the real panel painted without its controls.
TEST_F(FormTest, ThePanelsFaceWithoutAWidgetIsWhatThePanelPaints)
{
    ASSERT_EQ(Form1->Panel1->size(), QSize(1000, 745));
    QImage painted(1000, 700, QImage::Format_RGB32);
    // A colour that shows up wherever the panel paints nothing, so an unpainted pixel can't pass
    // as a match.
    painted.fill(Qt::magenta);
    // DrawWindowBackground without DrawChildren leaves the controls out. Only the upper 700 of the
    // panel's 745 rows are rendered, the size of the image.
    Form1->Panel1->render(&painted, QPoint(), QRegion(0, 0, 1000, 700), QWidget::DrawWindowBackground);
    // Checked with the palette made without a window and with the panel's own, so a difference
    // between the two palettes that shows in the face fails here.
    EXPECT_EQ(PanelFace(PanelPalette()), painted);
    EXPECT_EQ(PanelFace(Form1->Panel1->palette()), painted);
}

// The density legend's text in the window's font, made without the window: the same pixels.
TEST_F(FormTest, TheDensityPictureInTheWindowFontIsTheSameWithoutTheWindow)
{
    Document document(BuiltInScene());
    Session session(*Form1, document);
    ScatterClicksInTheTube();
    SessionDensity density;
    // The map follows the session up to Done(), and the same map serves all three pictures below,
    // which leaves the font as the only difference.
    density.Follow(session.Steps(), session.Done());
    const QImage inWindowFont = DensityPicture(density.Map(), Form1->font());
    EXPECT_EQ(DensityPicture(density.Map(), WindowFont()), inWindowFont);
    // The counter-check: if the default font gave the same pixels, the equality above would prove
    // nothing about the font.
    EXPECT_NE(DensityPicture(density.Map(), QFont()), inWindowFont) << "the font shows in the picture";
}
