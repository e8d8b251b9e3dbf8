// 表示 > 迷光の発生源 in the real window: off at start, following the drawing since the last erase, a
// study run taking its place until the scene changes, and never in the drawing or a saved picture.
#include "document/scenefile/BuiltInScene.h"
#include "document/sources/DrawingSources.h"
#include "window/studywindow/StudyWindow.h"
#include "tests/support/BenchFixture.h"
#include "tests/support/StudyRun.h"
#include "tests/support/TestPlane.h"
#include "document/sources/SourcesScale.h"
#include "kernel/scene/ScenePlane.h"
#include "window/sourcesview/ListPlace.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

class SourcesViewTest : public BenchTest {
protected:
    // What the scene layer shows, the layers above it included.
    static QImage Shown() { return Form1->Image2->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Counted afresh from the rays the layer shows.
    WallSources Fresh() const
    {
        WallSourceSum sum;
        AddDrawingSources(bench->History().VisibleRays(), bench->Doc().Eyepiece(), sum);
        return sum.Result();
    }
    QImage Saved(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(bench->SavePictureTo(path));
        return QImage(path);
    }
    // Whether the strongest pixel's square shows its colour on the scale.
    bool ShowsStrongest(const QImage& shown) const
    {
        const SourcesView& view = bench->Sources();
        const auto strongest = std::max_element(view.Sources().pixels.begin(), view.Sources().pixels.end(),
                                                [](const WallSource& a, const WallSource& b) { return a.light < b.light; });
        const QRgb colour = ScaleOf(view.Sources()).ColourOf(view.Sources().Share(*strongest)) | 0xFF000000;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (shown.pixel(strongest->x + dx, strongest->y + dy) == colour)
                    return true;
        return false;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(SourcesViewTest, FollowsTheDrawingSinceTheLastEraseAndIsNeverDrawnOrSaved)
{
    QAction* entry = bench->Action("sources");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isCheckable());
    EXPECT_FALSE(entry->isChecked()) << "off until asked for";
    Form1->RadioButton2->SetChecked(true);
    Click(200, 300, Form1->RadioButton4);
    Click(450, 500, Form1->RadioButton5);
    const QImage before = Shown();
    const QImage savedBefore = Saved("before.png");

    entry->trigger();
    ASSERT_TRUE(entry->isChecked());
    ASSERT_FALSE(bench->Sources().FromStudy());
    ASSERT_FALSE(bench->Sources().Sources().pixels.empty()) << "the click's fan sends light into the eyepiece";
    EXPECT_EQ(bench->Sources().Sources(), Fresh());
    const QImage shown = Shown();
    EXPECT_NE(shown, before);
    EXPECT_TRUE(ShowsStrongest(shown));
    const QStringList lines = bench->Sources().Lines();
    EXPECT_EQ(lines.size(), 2 + static_cast<qsizetype>(bench->Sources().Stretches().size()));
    EXPECT_TRUE(lines.value(2).startsWith(QStringLiteral("1. "))) << lines.join('\n').toStdString();
    EXPECT_EQ(Saved("shown.png"), savedBefore) << "never in a saved picture";

    // Presses while it shows are followed; an erase leaves nothing to show.
    Click(450, 200, Form1->RadioButton5);
    EXPECT_EQ(bench->Sources().Sources(), Fresh());
    EXPECT_GT(bench->Sources().Sources().entered, 1);
    bench->Erase();
    EXPECT_TRUE(bench->Sources().Sources().pixels.empty());
    EXPECT_EQ(bench->Sources().Lines().size(), 2) << bench->Sources().Lines().join('\n').toStdString();
    bench->Undo();
    EXPECT_EQ(bench->Sources().Sources(), Fresh());

    // Switched off, the picture is as it was; presses meanwhile are counted once it shows again.
    entry->trigger();
    bench->Undo();
    EXPECT_EQ(Shown(), before);
    entry->trigger();
    EXPECT_EQ(bench->Sources().Sources(), Fresh());
}

TEST_F(SourcesViewTest, AStudyRunTakesThePlaceOfTheDrawingUntilTheSceneChanges)
{
    bench->Action("sources")->trigger();
    Form1->RadioButton2->SetChecked(true);
    Click(200, 300, Form1->RadioButton4);
    Click(450, 500, Form1->RadioButton5);
    bench->OpenStudy();
    auto* study = Form1->findChild<StudyWindow*>();
    ASSERT_NE(study, nullptr);
    ASSERT_TRUE(RunStudyWindow(*study, -2, 2, 2));
    ASSERT_EQ(study->Runs(), 1);

    const TestPlane telescope = TestPlane::Telescope();
    const MaterialBytes bytes(telescope.cells());
    WallSources expected;
    const double angles[] = {-2, 0, 2};
    RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance}, angles, {.sources = &expected});
    EXPECT_TRUE(bench->Sources().FromStudy());
    EXPECT_EQ(bench->Sources().Sources(), expected);
    EXPECT_EQ(bench->Sources().Stretches().size(), 10u);
    EXPECT_TRUE(bench->Sources().Lines().front().contains(QStringLiteral("「内蔵の望遠鏡 (ρ 5 %)」"))) << bench->Sources().Lines().front().toStdString();
    EXPECT_TRUE(ShowsStrongest(Shown()));
    Click(450, 200, Form1->RadioButton5);
    EXPECT_EQ(bench->Sources().Sources(), expected) << "presses leave the study's map";

    // Another scene: the study's walls may be gone, so the drawing's sources show again.
    Scene own = BuiltInScene();
    own.metadata.reflectance = 0.01;
    bench->Scenes().MakeCurrent(own, QStringLiteral("flocked.png"));
    EXPECT_FALSE(bench->Sources().FromStudy());
    EXPECT_EQ(bench->Sources().Sources(), Fresh());
    study->close();
}

TEST_F(SourcesViewTest, ARunOfASceneReplacedWhileItRanIsNotShown)
{
    bench->Action("sources")->trigger();
    bench->OpenStudy();
    auto* study = Form1->findChild<StudyWindow*>();
    ASSERT_NE(study, nullptr);
    study->findChild<QDoubleSpinBox*>("from")->setValue(0);
    study->findChild<QDoubleSpinBox*>("to")->setValue(0);
    QSignalSpy finished(study, &StudyWindow::RunFinished);
    study->findChild<QPushButton*>("start")->click();
    // The run's end comes through the event loop, so the scene changes before it, however fast it is.
    Scene own = BuiltInScene();
    own.metadata.reflectance = 0.01;
    bench->Scenes().MakeCurrent(own, QStringLiteral("flocked.png"));
    ASSERT_TRUE(finished.wait(120000));
    ASSERT_EQ(study->Runs(), 1);
    EXPECT_FALSE(bench->Sources().FromStudy());
    ASSERT_TRUE(RunStudyWindow(*study, 0, 0, 1));
    EXPECT_TRUE(bench->Sources().FromStudy()) << "the next run, of the scene in use";
    EXPECT_TRUE(bench->Sources().Lines().front().contains(QStringLiteral("「flocked.png (ρ 1 %)」"))) << bench->Sources().Lines().front().toStdString();
    study->close();
}

TEST_F(SourcesViewTest, AtTwiceTheSizeTheMapStandsOnTheSamePicturePixels)
{
    Form1->RadioButton2->SetChecked(true);
    Click(200, 300, Form1->RadioButton4);
    Click(450, 500, Form1->RadioButton5);
    bench->Action("sources")->trigger();
    bench->ZoomDouble();
    const QImage shown = Shown();
    ASSERT_EQ(shown.height(), 2 * kPlaneHeight);
    const SourcesView& view = bench->Sources();
    ASSERT_FALSE(view.Sources().pixels.empty());
    const WallSource& strongest = *std::max_element(view.Sources().pixels.begin(), view.Sources().pixels.end(),
                                                    [](const WallSource& a, const WallSource& b) { return a.light < b.light; });
    const QRgb colour = ScaleOf(view.Sources()).ColourOf(view.Sources().Share(strongest)) | 0xFF000000;
    // The pixel's own square, twice the size: its centre lies on the pixel's doubled place.
    EXPECT_EQ(shown.pixel(2 * strongest.x + 1, 2 * strongest.y + 1), colour);
}

// A study of a scene that names the eyepiece's cone: the run carries the accepted curves, and the
// list gives beside each share its part within the cone, adding up as the shares do.
TEST_F(SourcesViewTest, AStudyOfASceneWithAConeListsTheAcceptedShares)
{
    Scene cone = BuiltInScene();
    cone.metadata.acceptanceDeg = 10;
    bench->Scenes().MakeCurrent(cone, QStringLiteral("cone.png"));
    bench->Action("sources")->trigger();
    bench->OpenStudy();
    auto* study = Form1->findChild<StudyWindow*>();
    ASSERT_NE(study, nullptr);
    ASSERT_TRUE(RunStudyWindow(*study, -2, 2, 2));
    ASSERT_EQ(study->Runs(), 1);
    EXPECT_TRUE(study->AllRuns()[0].accepted);

    const TestPlane telescope = TestPlane::Telescope();
    const MaterialBytes bytes(telescope.cells());
    WallSources expected;
    const double angles[] = {-2, 0, 2};
    RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance, {}, 10 * std::numbers::pi / 180}, angles, {.sources = &expected});
    ASSERT_TRUE(bench->Sources().FromStudy());
    EXPECT_EQ(bench->Sources().Sources(), expected);
    double all = 0, accepted = 0;
    for (const WallSource& pixel : expected.pixels) {
        all += expected.Share(pixel);
        accepted += expected.AcceptedShare(pixel);
    }
    ASSERT_LT(accepted, all);
    const QStringList lines = bench->Sources().Lines();
    ASSERT_EQ(lines.size(), 2 + 10);
    EXPECT_EQ(lines[1], QStringLiteral("入った光のうち迷光として接眼部へ: %1 %（受光角内 %2 %）")
                            .arg(QString::number(all * 100, 'g', 3), QString::number(accepted * 100, 'g', 3)));
    for (std::size_t i = 0; i < bench->Sources().Stretches().size(); ++i) {
        const WallStretch& s = bench->Sources().Stretches()[i];
        EXPECT_LE(s.acceptedShare, s.share) << i;
        EXPECT_TRUE(lines[2 + static_cast<int>(i)].startsWith(QStringLiteral("%1. %2 %（受光角内 %3 %）  x ")
                                                                  .arg(i + 1)
                                                                  .arg(QString::number(s.share * 100, 'g', 3), QString::number(s.acceptedShare * 100, 'g', 3))))
            << lines[2 + static_cast<int>(i)].toStdString();
    }
    study->close();
}

// Where the list goes, for places worked by hand on the 1000 x 700 picture: the corners in turn,
// then row by row, never over what is to be kept clear.
TEST(SourcesListPlace, TheFirstCornerClearElseTheFirstClearPlaceRowByRow)
{
    const QRectF picture(0, 0, 1000, 700);
    const QRectF topLeft(100, 50, 10, 10), topRight(800, 50, 10, 10), bottomRight(800, 650, 10, 10), bottomLeft(100, 650, 10, 10);
    struct Case {
        const char* what;
        QSizeF size;
        std::vector<QRectF> keepClear;
        QRectF placed;
    };
    const Case cases[] = {
        {"nothing to keep clear: top left", {300, 100}, {}, {8, 8, 300, 100}},
        {"top left taken: top right", {300, 100}, {topLeft}, {692, 8, 300, 100}},
        {"top corners taken: bottom right", {300, 100}, {topLeft, topRight}, {692, 592, 300, 100}},
        {"three corners taken: bottom left", {300, 100}, {topLeft, topRight, bottomRight}, {8, 592, 300, 100}},
        // 8 + 8k past 110, and 112 + 300 short of 800: the first row's first clear place.
        {"every corner taken: between them on the top row", {300, 100}, {topLeft, topRight, bottomRight, bottomLeft}, {112, 8, 300, 100}},
        {"a place touching what is kept clear covers none of it", {300, 100}, {QRectF(308, 8, 10, 10)}, {8, 8, 300, 100}},
        {"wider than the picture: top left all the same", {1000, 100}, {topLeft}, {8, 8, 1000, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListPlace(c.size, c.keepClear, picture), c.placed) << c.what;
}

// A study's sources, the strongest on the drawtube's left wall: the list covers none of the
// numbered stretches nor their numbers, and stays on the picture.
TEST_F(SourcesViewTest, TheListCoversNoNumberedSource)
{
    bench->Action("sources")->trigger();
    bench->OpenStudy();
    auto* study = Form1->findChild<StudyWindow*>();
    ASSERT_NE(study, nullptr);
    ASSERT_TRUE(RunStudyWindow(*study, -2, 2, 2));
    const SourcesView& view = bench->Sources();
    ASSERT_EQ(view.Stretches().size(), 10u);
    for (const int percent : {100, 150, 200}) {
        SCOPED_TRACE(percent);
        bench->SetTextSize(percent);
        const QRectF list = view.ListRect();
        EXPECT_TRUE(QRectF(0, 0, kPlaneWidth, kPlaneHeight).contains(list));
        EXPECT_FALSE(list.intersects(QRectF(kSourcesLegendBox)));
        for (std::size_t i = 0; i < view.Stretches().size(); ++i) {
            const PixelRect& box = view.Stretches()[i].box;
            EXPECT_FALSE(list.intersects(QRectF(QPointF(box.left - 2, box.top - 2), QPointF(box.right + 3, box.bottom + 3)))) << "stretch " << i + 1;
            EXPECT_FALSE(list.intersects(view.NumberBox(i))) << "number " << i + 1;
        }
        // And as drawn: the strongest pixel shows its colour, not the list over it.
        const QImage shown = Shown();
        const QPoint strongest(static_cast<int>(view.Stretches()[0].centreX), static_cast<int>(view.Stretches()[0].centreY));
        EXPECT_TRUE(ShowsStrongest(shown));
        EXPECT_FALSE(list.contains(strongest));
    }
    bench->SetTextSize(100);
    study->close();
}

namespace {

// The minus signs in `image` within `band`: dashes of dark pixels one or two rows thick, at least
// three wide, clear above and below, with a digit just to their right reaching above and below them.
int MinusSigns(const QImage& image, const QRect& band)
{
    const auto dark = [&](int x, int y) { return band.contains(x, y) && qGray(image.pixel(x, y)) < 190; };
    const auto clearRow = [&](int from, int to, int y) {
        for (int i = from; i <= to; ++i)
            if (dark(i, y))
                return false;
        return true;
    };
    int signs = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            if (!dark(x, y) || dark(x - 1, y))
                continue; // not where a dash's top row begins
            int end = x;
            while (dark(end + 1, y))
                ++end;
            if (end - x + 1 < 3 || !clearRow(x, end, y - 1))
                continue;
            const int thickness = clearRow(x, end, y + 1) ? 1 : clearRow(x, end, y + 2) ? 2 : 0;
            if (thickness == 0)
                continue;
            bool above = false, below = false;
            for (int i = end + 1; i <= end + 6; ++i)
                for (int d = 1; d <= 4; ++d) {
                    above = above || dark(i, y - d);
                    below = below || dark(i, y + thickness - 1 + d);
                }
            signs += above && below;
        }
    return signs;
}

} // namespace

// The legend's labels, 10⁻⁶ … 10⁻², keep their superscript minus signs at each zoom the window
// shows, fit on a projector's screen included.
TEST(SourcesLegendZoom, TheLabelsKeepTheirMinusSignsAtEveryZoom)
{
    const SourcesScale scale{1e-4};
    QFont font = QApplication::font();
    font.setPixelSize(12);
    for (const double zoom : {1.0, 0.91, 0.87, 2.0}) {
        const QImage legend = SourcesLegend(scale, font, zoom);
        ASSERT_EQ(legend.size(), QSize(static_cast<int>(std::lround(280 * zoom)), static_cast<int>(std::lround(60 * zoom))));
        // Inside the frame, below the bar's ticks.
        const int edge = static_cast<int>(std::ceil(2 * zoom));
        const QRect labels(QPoint(edge, static_cast<int>(std::lround(40 * zoom))), QPoint(legend.width() - 1 - edge, legend.height() - 1 - edge));
        EXPECT_EQ(MinusSigns(legend, labels), 5) << "at " << zoom;
    }
}
