// The starlight dialog's slider over the real window: the picture follows the angle, a drag is one
// undo step drawn exactly as a fresh starlight at each angle, cancel takes it back, the field and
// the slider agree, and the open study window's chart marks the angle.
#include "document/history/MovedStarlight.h"
#include "document/model/Document.h"
#include "kernel/study/Starlight.h"
#include "tests/support/BenchFixture.h"
#include "window/session/Session.h"
#include "window/starlight/DialogPlace.h"
#include "window/starlight/StarlightDialog.h"
#include "window/studywindow/AngleMark.h"
#include "window/studywindow/StudyWindow.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGraphicsLineItem>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// What the slider and the rows field choose of a starlight: its kind and colour follow the window.
std::optional<std::pair<double, int>> AngleAndRows(const std::optional<StarlightInput>& input)
{
    if (!input)
        return std::nullopt;
    return std::pair(input->angleDeg, input->every);
}

class StarlightSliderTest : public BenchTest {
protected:
    // Opens 解析 > 星の光… and runs `answer` in it once it is shown; false when no dialog came.
    bool InDialog(std::function<void(StarlightDialog&)> answer)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<StarlightDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            answer(*dialog);
            // A failed check leaves the dialog open: closed, so that the test goes on to report it.
            if (dialog->isVisible())
                dialog->reject();
        });
        bench->Action("starlight")->trigger();
        return shown;
    }

    // The picture a fresh window shows after `starlights`, one step each.
    QImage Fresh(const std::vector<StarlightInput>& starlights)
    {
        const std::size_t before = bench->Doc().Steps().Done();
        for (const StarlightInput& input : starlights)
            bench->History().Starlight(input);
        const QImage picture = PanelPicture();
        for (std::size_t i = bench->Doc().Steps().Done(); i > before; --i)
            bench->Undo();
        return picture;
    }
};

// The slider held, moved through `tenths` (of a degree) and let go, as a hand drags it.
void Drag(QSlider& slider, std::initializer_list<int> tenths)
{
    slider.setSliderDown(true);
    for (int value : tenths)
        slider.setSliderPosition(value);
    slider.setSliderDown(false);
}

void Press(StarlightDialog& dialog, QDialogButtonBox::StandardButton which)
{
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

} // namespace

// From no starlight and from one at 1°: the picture follows every position of the drag, the drag
// leaves one step, and undo gives back the pixels of before; a second drag's undo gives back the
// first's angle exactly as a fresh starlight there.
TEST_F(StarlightSliderTest, ADragIsOneUndoStepDrawnAsAFreshStarlightAtEachAngle)
{
    struct Case {
        std::optional<StarlightInput> before;
    };
    const Case cases[] = {{std::nullopt}, {StarlightInput{1.0, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? "from a starlight at 1°" : "from no starlight");
        const QImage blank = PanelPicture();
        const QImage at05 = Fresh({{0.5, 8}}), at20 = Fresh({{2.0, 8}}), atMinus3 = Fresh({{-3.0, 8}});
        ASSERT_NE(at05, at20);
        if (c.before)
            bench->Starlight(*c.before);
        const QImage start = PanelPicture();
        const std::size_t done = bench->Doc().Steps().Done();

        std::vector<QImage> followed;
        ASSERT_TRUE(InDialog([&](StarlightDialog& dialog) {
            EXPECT_EQ(dialog.Every().value(), 8);
            dialog.Slider().setSliderDown(true);
            dialog.Slider().setSliderPosition(5);
            followed.push_back(PanelPicture());
            dialog.Slider().setSliderPosition(20);
            followed.push_back(PanelPicture());
            dialog.Slider().setSliderDown(false);
            EXPECT_EQ(bench->Doc().Steps().Done(), done + 1) << "one step however far the drag went";
            EXPECT_EQ(bench->Doc().Steps().size(), done + 1) << "the drag's earlier positions are not kept to redo";
            Press(dialog, QDialogButtonBox::Ok);
        }));
        ASSERT_EQ(followed.size(), 2u);
        EXPECT_EQ(followed[0], at05) << "the picture follows the slider while it is held";
        EXPECT_EQ(followed[1], at20);
        EXPECT_EQ(PanelPicture(), at20);
        EXPECT_EQ(AngleAndRows(LastStarlight(bench->Doc().Steps())), AngleAndRows(StarlightInput{2.0, 8}));

        // A second drag moves the same starlight on; its undo is the first drag's angle, bit for bit.
        ASSERT_TRUE(InDialog([&](StarlightDialog& dialog) {
            EXPECT_EQ(dialog.Angle().value(), 2.0) << "the dialog shows the starlight it moves";
            Drag(dialog.Slider(), {-10, -30});
            Press(dialog, QDialogButtonBox::Ok);
        }));
        EXPECT_EQ(PanelPicture(), atMinus3);
        EXPECT_EQ(bench->Doc().Steps().Done(), done + 2);
        bench->Undo();
        EXPECT_EQ(PanelPicture(), at20);
        bench->Undo();
        EXPECT_EQ(PanelPicture(), start);
        EXPECT_EQ(bench->Doc().Steps().Done(), done);
        bench->Redo();
        EXPECT_EQ(PanelPicture(), at20);

        // The next case starts from a fresh drawing.
        while (bench->CanUndo())
            bench->Undo();
        ASSERT_EQ(PanelPicture(), blank);
    }
}

// Of three starlights after scatter clicks, the slider moves the last; the others and the clicks stay.
TEST_F(StarlightSliderTest, TheSliderMovesTheLastOfSeveralStarlights)
{
    ScatterClicksInTheTube();
    const std::size_t done = bench->Doc().Steps().Done();
    for (const double angle : {0.0, 2.0, 4.5})
        bench->History().Starlight({angle, 8});
    const TracedRays expected = bench->History().VisibleRays();
    for (int i = 0; i < 3; ++i)
        bench->Undo();
    for (const double angle : {0.0, 2.0, -3.0})
        bench->Starlight({angle, 8});
    const QImage three = PanelPicture();
    ASSERT_TRUE(InDialog([&](StarlightDialog& dialog) {
        EXPECT_EQ(dialog.Angle().value(), -3.0) << "the last starlight's angle";
        Drag(dialog.Slider(), {0, 30, 45});
        Press(dialog, QDialogButtonBox::Ok);
    }));
    // Drawn at once as a scene step draws its re-trace; its rays are those of the steps it replaces.
    const TracedRays moved = bench->History().VisibleRays();
    ASSERT_EQ(moved.size(), expected.size());
    for (std::size_t i = 0; i < moved.size(); ++i) {
        EXPECT_EQ(moved[i].source, expected[i].source) << i;
        EXPECT_EQ(moved[i].march.end, expected[i].march.end) << i;
        EXPECT_EQ(moved[i].march.steps, expected[i].march.steps) << i;
        EXPECT_EQ(moved[i].vertices.size(), expected[i].vertices.size()) << i;
        EXPECT_EQ(moved[i].weight, expected[i].weight) << i;
    }
    EXPECT_NE(PanelPicture(), three);
    EXPECT_EQ(bench->Doc().Steps().Done(), done + 4);
    bench->Undo();
    EXPECT_EQ(PanelPicture(), three);
}

// Esc or Cancel after a drag: the picture and the steps as before the dialog opened.
TEST_F(StarlightSliderTest, CancelAndEscReturnToBeforeTheDrag)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Cancel");
        for (const bool hadOne : {false, true}) {
            if (hadOne)
                bench->Starlight({1, 8});
            const QImage before = PanelPicture();
            const std::size_t done = bench->Doc().Steps().Done();
            ASSERT_TRUE(InDialog([&](StarlightDialog& dialog) {
                Drag(dialog.Slider(), {40, 60});
                ASSERT_NE(PanelPicture(), before);
                // And the rows changed too, after the drag.
                dialog.Every().setValue(3);
                if (escape)
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                else
                    Press(dialog, QDialogButtonBox::Cancel);
            }));
            EXPECT_EQ(PanelPicture(), before);
            EXPECT_EQ(bench->Doc().Steps().Done(), done);
            EXPECT_EQ(AngleAndRows(LastStarlight(bench->Doc().Steps())), hadOne ? AngleAndRows(StarlightInput{1, 8}) : std::nullopt);
        }
        while (bench->CanUndo())
            bench->Undo();
    }
}

// The angle's label names its key ("&Angle:" in English) and hands it to the field, not shows the "&".
TEST_F(StarlightSliderTest, TheAngleLabelsKeyGoesToTheField)
{
    ASSERT_TRUE(InDialog([&](StarlightDialog& dialog) {
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) { return label->buddy() == &dialog.Angle(); }));
        Press(dialog, QDialogButtonBox::Cancel);
    }));
}

// The field and the slider show the same angle whichever is moved; past the slider's reach the
// field keeps what was typed, and the slider stands at its end.
TEST_F(StarlightSliderTest, TheFieldAndTheSliderStayInStep)
{
    ASSERT_TRUE(InDialog([&](StarlightDialog& dialog) {
        QSlider& slider = dialog.Slider();
        QDoubleSpinBox& angle = dialog.Angle();
        struct Move {
            bool bySlider;
            double degrees;       // the slider's position in tenths, or the field's value
            double fieldAfter;
            int sliderAfter;
        };
        const Move moves[] = {
            {true, 25, 2.5, 25},   {true, -43, -4.3, -43}, {false, 7.2, 7.2, 72},
            {false, -0.1, -0.1, -1}, {false, 45, 45, 300},  {false, -89, -89, -300},
            {true, 300, 30, 300},
        };
        for (const Move& move : moves) {
            if (move.bySlider)
                slider.setValue(static_cast<int>(move.degrees));
            else
                angle.setValue(move.degrees);
            EXPECT_EQ(angle.value(), move.fieldAfter) << move.degrees;
            EXPECT_EQ(slider.value(), move.sliderAfter) << move.degrees;
            EXPECT_EQ(LastStarlight(bench->Doc().Steps())->angleDeg, move.fieldAfter) << "the picture follows";
        }
        EXPECT_EQ(bench->Doc().Steps().Done(), 1u);
        Press(dialog, QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(bench->Doc().Steps().Done(), 1u);
}

// 新しく追加 keeps the starlight moved so far and adds another, which the slider then moves; OK
// keeps both as one step each, and OK with nothing changed traces a starlight as the dialog shows it.
TEST_F(StarlightSliderTest, AddKeepsTheMovedStarlightAndMovesTheNewOne)
{
    const QImage expected = Fresh({{-1, 8}, {2.5, 8}}), moved = Fresh({{-1, 8}});
    ASSERT_TRUE(InDialog([&](StarlightDialog& dialog) { Press(dialog, QDialogButtonBox::Ok); }));
    ASSERT_EQ(bench->Doc().Steps().Done(), 1u);
    EXPECT_EQ(AngleAndRows(bench->Doc().Steps().back().starlight), AngleAndRows(StarlightInput{0, 8})) << "one ray every 8 rows at first";

    ASSERT_TRUE(InDialog([&](StarlightDialog& dialog) {
        Drag(dialog.Slider(), {-10});
        dialog.Add().click();
        Drag(dialog.Slider(), {10, 25});
        Press(dialog, QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(PanelPicture(), expected);
    EXPECT_EQ(bench->Doc().Steps().Done(), 3u);
    bench->Undo();
    EXPECT_EQ(PanelPicture(), moved);

    // Cancel after 新しく追加 takes back both what it added and the move before it.
    bench->Redo();
    ASSERT_TRUE(InDialog([&](StarlightDialog& dialog) {
        Drag(dialog.Slider(), {0});
        dialog.Add().click();
        Drag(dialog.Slider(), {50});
        Press(dialog, QDialogButtonBox::Cancel);
    }));
    EXPECT_EQ(PanelPicture(), expected);
    EXPECT_EQ(bench->Doc().Steps().Done(), 3u);
}

// The open study window's chart has a line at the slider's angle, placed on the angle axis as its
// ticks are, and none once the dialog is closed; an angle beyond the axis has no line.
TEST_F(StarlightSliderTest, TheStudyChartMarksTheAngleWhileTheDialogIsOpen)
{
    bench->OpenStudy();
    auto* study = Form1->findChild<StudyWindow*>();
    ASSERT_NE(study, nullptr);
    const AngleMark& mark = study->MarkedAngle();
    ASSERT_TRUE(InDialog([&](StarlightDialog& dialog) {
        EXPECT_EQ(mark.Shown(), 0.0) << "the angle the dialog opens with";
        // The chart's angle axis before any run: -15° to 15°.
        const std::pair<int, std::optional<double>> positions[] = {{25, 17.5 / 30}, {-150, 0.0}, {0, 0.5}, {200, std::nullopt}};
        for (const auto& [tenths, along] : positions) {
            dialog.Slider().setValue(tenths);
            EXPECT_EQ(mark.Shown(), tenths / 10.0);
            EXPECT_EQ(mark.Line().isVisible(), along.has_value()) << tenths;
            if (!along)
                continue;
            const QRectF plot = study->Chart()->plotArea();
            ASSERT_GT(plot.width(), 0);
            const QLineF line = mark.Line().line();
            EXPECT_NEAR(line.x1(), plot.left() + *along * plot.width(), 1e-9) << tenths;
            EXPECT_EQ(line.x2(), line.x1());
            EXPECT_EQ(line.y1(), plot.top());
            EXPECT_EQ(line.y2(), plot.bottom());
        }
        Press(dialog, QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(mark.Shown(), std::nullopt);
    EXPECT_FALSE(mark.Line().isVisible());
}

// The dialog's corner: its bottom on the picture's, its left on the picture's, and kept on the screen.
TEST(StarlightDialogPlace, BottomLeftOfThePictureWithinTheScreen)
{
    const QRect screen(0, 0, 1024, 768);
    struct Case {
        QRect picture;
        QSize frame;
        QPoint expected;
    };
    const Case cases[] = {
        {{0, 40, 1000, 666}, {512, 190}, {0, 40 + 666 - 190}},     // a 1024 × 768 projector
        {{100, 60, 1700, 900}, {512, 190}, {100, 768 - 190}},      // off the screen's bottom: lifted
        {{700, 40, 300, 300}, {512, 190}, {1024 - 512, 150}},      // past the right edge: moved left
        {{0, 10, 800, 100}, {512, 190}, {0, 0}},                   // lower than the picture: from the top
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StarlightDialogPlace(c.picture, c.frame, screen), c.expected) << c.picture.x() << "," << c.picture.y();
    }
}
