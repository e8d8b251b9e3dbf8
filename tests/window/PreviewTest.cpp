// The aim preview in the real window: the rays a press at the pointer would fire, on the drawing
// layer's overlay and nowhere else, traced once however many moves came meanwhile.
#include "window/preview/AimPreview.h"
#include "tests/support/BenchFixture.h"
#include "tests/support/ProgramRun.h"
#include "window/ui/StartPoint.h"
#include "window/workbench/Workbench.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

class PreviewTest : public BenchTest {
protected:
    // A pointer move over the scene layer to picture pixel (x, y), sent straight to it.
    void MoveTo(int x, int y)
    {
        const QPointF at(x + 0.5, y + 0.5);
        QMouseEvent move(QEvent::MouseMove, at, Form1->Image2->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Form1->Image2, &move);
    }
    // The start at (200, 300), the end-point role, the kind chosen, the preview on.
    void Aim(TRadioButton* kind)
    {
        kind->SetChecked(true);
        Form1->RadioButton4->SetChecked(true);
        bench->History().Press(200, 300);
        bench->SetPreview(true);
    }
    static Pixels Coloured(const QImage& image, QRgb colour)
    {
        Pixels pixels;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    pixels.insert({x, y});
        return pixels;
    }
    static QImage Layer() { return Form1->Image1->Picture->Bitmap()->Image().copy(); }
    static Pixels NotWhite(const QImage& image)
    {
        Pixels pixels;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    pixels.insert({x, y});
        return pixels;
    }
};

} // namespace

// Whether some pixel of `near` lies within `reach` pixels of (x, y), across or down.
bool Within(const Pixels& near, std::pair<int, int> at, int reach)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (near.contains({at.first + dx, at.second + dy}))
                return true;
    return false;
}

// For each kind, the preview covers every pixel the press at the same place then draws, in an
// orange one pixel wider each side inside a dark edge one pixel further out; and the move itself
// changes nothing of the drawing, the history or the counts.
TEST_F(PreviewTest, ThePreviewCoversThePixelsThePressThenDrawsAndChangesNothingElse)
{
    for (TRadioButton* kind : {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3}) {
        SCOPED_TRACE(kind->text().toStdString());
        bench->Erase();
        Aim(kind);
        const QImage before = Layer();
        const std::size_t steps = bench->History().Steps().size();
        const QString status = bench->Status().Text();
        MoveTo(450, 500);
        QCoreApplication::processEvents();
        ASSERT_TRUE(bench->Preview().Shown());
        const Pixels core = Coloured(bench->Preview().Picture(), PreviewPicture::kRayColour);
        const Pixels edge = Coloured(bench->Preview().Picture(), PreviewPicture::kEdgeColour);
        const Pixels cross = Coloured(bench->Preview().Picture(), PreviewPicture::kStartColour);
        EXPECT_EQ(Layer(), before) << "the drawing layer is untouched";
        EXPECT_EQ(bench->History().Steps().size(), steps) << "no step";
        EXPECT_TRUE(bench->Status().Text().startsWith(QStringLiteral("プレビュー: 接眼部 ")));
        EXPECT_EQ(cross.size(), 17u) << "the start's cross, over the rays";

        QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, QPoint(450, 500));
        QCoreApplication::processEvents();
        EXPECT_FALSE(bench->Preview().Shown()) << "the press draws its own rays";
        EXPECT_NE(bench->Status().Text(), status);
        EXPECT_FALSE(bench->Status().Text().startsWith(QStringLiteral("プレビュー")));
        const Pixels drawn = NotWhite(Layer());
        ASSERT_FALSE(drawn.empty());
        for (const auto& at : drawn)
            ASSERT_TRUE(core.contains(at) || cross.contains(at)) << "drawn but not previewed: " << at.first << ", " << at.second;
        for (const auto& at : core)
            ASSERT_TRUE(Within(drawn, at, 1)) << "orange beyond its pixel's width: " << at.first << ", " << at.second;
        for (const auto& at : edge) {
            ASSERT_FALSE(drawn.contains(at)) << "an edge over a ray: " << at.first << ", " << at.second;
            ASSERT_TRUE(Within(drawn, at, 2)) << "an edge beyond two pixels: " << at.first << ", " << at.second;
        }
        // A line of n one-pixel steps is 3n pixels of orange and 2n of edge; where rays bend or cross
        // they share some, so the preview's orange is about three times the drawn pixels.
        EXPECT_GE(core.size() + cross.size(), 2 * drawn.size());
        EXPECT_LE(core.size(), 3 * drawn.size());
        EXPECT_GE(edge.size(), drawn.size() / 2);
    }
}

TEST_F(PreviewTest, TheScatterPreviewCountsItsFanAsTheStatusLineWill)
{
    Aim(Form1->RadioButton2);
    MoveTo(450, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(bench->Status().Text(), QStringLiteral("プレビュー: 接眼部 2 / 126"));
    EXPECT_EQ(bench->Status().toolTip(), QStringLiteral("Preview: eyepiece 2 / 126"));
}

// A burst of moves before the window gets to them is traced once, at the last position.
TEST_F(PreviewTest, MovesThatComeFasterThanTheyAreTracedAreTracedOnceAtTheLast)
{
    Aim(Form1->RadioButton2);
    const int traces = bench->Preview().Traces();
    for (int i = 0; i < 30; ++i)
        MoveTo(300 + 5 * i, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(bench->Preview().Traces(), traces + 1);
    const Pixels last = Coloured(bench->Preview().Picture(), PreviewPicture::kRayColour);
    MoveTo(445, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(Coloured(bench->Preview().Picture(), PreviewPicture::kRayColour), last) << "the same aim again";
}

// It goes when the pointer leaves, in the start-point role, in edit mode, and when turned off; it
// is off until turned on.
TEST_F(PreviewTest, ThePreviewGoesWhereItDoesNotBelong)
{
    Form1->RadioButton5->SetChecked(true);
    MoveTo(450, 500);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bench->Preview().Shown()) << "off by default";

    Aim(Form1->RadioButton2);
    const auto shownAt = [&](int x, int y) {
        MoveTo(x, y);
        QCoreApplication::processEvents();
        return bench->Preview().Shown();
    };
    ASSERT_TRUE(shownAt(450, 500));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Form1->Image2, &leave);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bench->Preview().Shown()) << "the pointer left";
    EXPECT_TRUE(Coloured(bench->Preview().Picture(), PreviewPicture::kRayColour).empty());

    ASSERT_TRUE(shownAt(450, 500));
    Form1->RadioButton4->SetChecked(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bench->Preview().Shown()) << "the start-point role";
    EXPECT_FALSE(shownAt(460, 500));
    Form1->RadioButton5->SetChecked(true);

    bench->ToggleEditor();
    EXPECT_FALSE(shownAt(450, 500)) << "edit mode";
    bench->ToggleEditor();

    ASSERT_TRUE(shownAt(450, 500));
    bench->SetPreview(false);
    EXPECT_FALSE(bench->Preview().Shown());
    EXPECT_FALSE(shownAt(460, 500)) << "turned off";
}

TEST(PreviewProgram, ThePreviewIsForTheWindowOnly)
{
    for (const QStringList& arguments : {QStringList{"--preview", "--render", "x.png"}, QStringList{"--preview", "--report", "-"}}) {
        const ProgramRun run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("--preview")) << run.err.toStdString();
    }
}
