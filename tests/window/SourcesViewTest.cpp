// 表示 > 迷光の発生源 in the real window: off at start, following the drawing since the last erase, a
// study run taking its place until the scene changes, and never in the drawing or a saved picture.
#include "document/scenefile/BuiltInScene.h"
#include "document/sources/DrawingSources.h"
#include "window/studywindow/StudyWindow.h"
#include "tests/support/BenchFixture.h"
#include "tests/support/StudyRun.h"
#include "tests/support/TestPlane.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <numbers>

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
