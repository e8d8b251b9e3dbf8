// The study window offscreen: a run adds its curves beside the old ones, named after its scene,
// 中止 adds nothing, the window stays free while the sweep runs, is one above its main window, its
// axes fit the runs, the pointer shows a value, and every run's numbers and a slide-sized chart are saved whole.
#include "window/studywindow/StudyWindow.h"
#include "window/studywindow/StudyPlacement.h"
#include "window/studywindow/FittedTitle.h"
#include "window/zoom/TextSize.h"
#include "kernel/study/StudyCsv.h"
#include "window/studywindow/ChartPointer.h"
#include "window/studywindow/RunNames.h"
#include "window/studywindow/RunsCsv.h"
#include "window/studywindow/SlideChart.h"
#include "tests/support/TestPlane.h"

#include <QChart>
#include <QCheckBox>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontDatabase>
#include <QGraphicsEllipseItem>
#include <QGraphicsTextItem>
#include <QRawFont>
#include <QXmlStreamReader>
#include <QImageReader>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QValueAxis>
#include <QWindow>
#include <QTest>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QApplication>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <optional>

#include <cmath>

namespace {

const TestPlane& Telescope()
{
    static const TestPlane plane = TestPlane::Telescope();
    return plane;
}

class StudyWindowTest : public ::testing::Test {
protected:
    // What 開始 studies; a test may change it between runs.
    StudiedScene scene{Telescope().cells(), {kBuiltInEyepiece, kBuiltInEntrance, kBuiltInPrimary}};
    StudyWindow window{nullptr, [this] { return scene; }};

    void SetRange(double from, double to, double step)
    {
        window.findChild<QDoubleSpinBox*>("from")->setValue(from);
        window.findChild<QDoubleSpinBox*>("to")->setValue(to);
        window.findChild<QDoubleSpinBox*>("step")->setValue(step);
    }
    // Presses 開始 and waits for the run to end, however it ends.
    bool RunToTheEnd()
    {
        QSignalSpy finished(&window, &StudyWindow::RunFinished);
        window.findChild<QPushButton*>("start")->click();
        return finished.wait(120000);
    }
    // What 数値を CSV で保存 writes, read back; empty, with a failure, when it cannot be saved.
    std::string SavedCsv()
    {
        QTemporaryDir dir;
        QString error;
        if (!dir.isValid() || !window.SaveCsv(dir.filePath("study.csv"), &error)) {
            ADD_FAILURE() << "the CSV was not saved: " << error.toStdString();
            return {};
        }
        QFile csv(dir.filePath("study.csv"));
        EXPECT_TRUE(csv.open(QIODevice::ReadOnly));
        return csv.readAll().toStdString();
    }
    // The progress bar once the window has looked at the sweep's progress again.
    int ProgressAfterAPoll()
    {
        QSignalSpy polled(window.findChild<QTimer*>(), &QTimer::timeout);
        EXPECT_TRUE(polled.wait(10000));
        return window.findChild<QProgressBar*>()->value();
    }
    std::vector<QLineSeries*> Curves() const
    {
        std::vector<QLineSeries*> curves;
        for (QAbstractSeries* s : window.Chart()->series())
            curves.push_back(qobject_cast<QLineSeries*>(s));
        return curves;
    }
};

} // namespace

TEST_F(StudyWindowTest, EachRunAddsItsCurvesBesideTheOldOnes)
{
    SetRange(0, 2, 1);
    ASSERT_TRUE(RunToTheEnd());
    const MaterialBytes bytes(Telescope().cells());
    const double angles[] = {0, 1, 2};
    const std::vector<AngleCounts> expected = RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance}, angles);
    EXPECT_EQ(window.LastCounts(), expected);
    ASSERT_EQ(Curves().size(), 2u);
    // Direct light at 0° and 1° only: no point for the 2° share of zero on the log axis. Shares in
    // %, the scattered one what the fan rays carried at the walls' 5 %.
    const QList<QPointF> direct = Curves()[0]->points();
    ASSERT_EQ(direct.size(), 2);
    EXPECT_EQ(direct[0], QPointF(0, 100 * 124.0 / 239));
    EXPECT_EQ(direct[1], QPointF(1, 100 * static_cast<double>(expected[1].directEyepiece) / 239));
    const QList<QPointF> scattered = Curves()[1]->points();
    ASSERT_EQ(scattered.size(), 3);
    EXPECT_EQ(scattered[2].y(), 100 * expected[2].fanEyepieceWeight / 239);
    EXPECT_GT(expected[2].fanEyepieceWeight, 0);
    EXPECT_LT(expected[2].fanEyepieceWeight, expected[2].fanEyepiece / 126.0) << "less than whole rays at 1/126 each";

    SetRange(-1, 0, 0.5);
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(window.Runs(), 2);
    ASSERT_EQ(Curves().size(), 4u);
    EXPECT_EQ(Curves()[0]->points(), direct) << "the first run's curve stays as it was";
    EXPECT_EQ(Curves()[3]->points().size(), 3);
}

// 二回目の散乱 checked, a run follows the second bounce; its CSV has the second generation's columns.
TEST_F(StudyWindowTest, TheSecondBounceBoxRunsWithTwoBounces)
{
    SetRange(0, 0, 1);
    auto* secondBounce = window.findChild<QCheckBox*>("secondBounce");
    ASSERT_NE(secondBounce, nullptr);
    EXPECT_FALSE(secondBounce->isChecked()) << "one bounce unless asked";
    secondBounce->setChecked(true);
    ASSERT_TRUE(RunToTheEnd());
    const MaterialBytes bytes(Telescope().cells());
    const double angles[] = {0};
    const StudyScene scene{bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    EXPECT_EQ(window.LastCounts(), RunStudy(scene, angles, {.bounces = 2}));
    const std::string twice = StudyCsv(window.LastCounts(), 2);
    const std::string line = twice.substr(twice.find('\n') + 1);
    EXPECT_EQ(SavedCsv(), std::string("run,scene,") + kStudyCsvHeader + kStudyCsvSecondBounceHeader + kStudyCsvAcceptedHeader + "\n" +
                                               "内蔵の望遠鏡 (ρ 5 %)、二回散乱,内蔵の望遠鏡," + line);

    // A run of one bounce beside it leaves the second bounce's columns empty: it never looked.
    secondBounce->setChecked(false);
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(window.LastCounts(), RunStudy(scene, angles));
    const QStringList lines = QString::fromStdString(SavedCsv()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("内蔵の望遠鏡 (ρ 5 %),内蔵の望遠鏡,0,"))) << lines[2].toStdString();
    const QStringList fields = lines[2].split(',');
    ASSERT_EQ(fields.size(), 2 + 7 + 3 + 2) << lines[2].toStdString();
    EXPECT_EQ(fields.mid(9, 3), (QStringList{"", "", ""})) << lines[2].toStdString();
    EXPECT_FALSE(fields[12].isEmpty()) << "the accepted shares stay in their columns";
    EXPECT_EQ(lines[2].count(','), lines[0].count(','));
}

TEST_F(StudyWindowTest, TheWindowIsFreeWhileItRunsAndCancelAddsNothing)
{
    SetRange(-15, 15, 0.01); // 3001 angles: many seconds of work
    QSignalSpy finished(&window, &StudyWindow::RunFinished);
    window.findChild<QPushButton*>("start")->click();
    // The press returned while the sweep goes on elsewhere.
    EXPECT_TRUE(window.Running());
    EXPECT_FALSE(window.findChild<QPushButton*>("start")->isEnabled());
    window.findChild<QPushButton*>("cancel")->click();
    ASSERT_TRUE(finished.wait(120000));
    EXPECT_FALSE(window.Running());
    EXPECT_EQ(window.Runs(), 0);
    EXPECT_TRUE(Curves().empty());
    EXPECT_TRUE(window.findChild<QPushButton*>("start")->isEnabled());
}

TEST_F(StudyWindowTest, SavesTheChartAndTheNumbersWholeOrNotAtAll)
{
    SetRange(0, 1, 1);
    ASSERT_TRUE(RunToTheEnd());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;

    ASSERT_TRUE(window.SaveCsv(dir.filePath("study.csv"), &error)) << error.toStdString();
    QFile csv(dir.filePath("study.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll().toStdString(), RunsCsv(window.AllRuns()));

    ASSERT_TRUE(window.SaveChart(dir.filePath("chart.png"), &error)) << error.toStdString();
    QImageReader png(dir.filePath("chart.png"));
    EXPECT_EQ(png.format(), "png");
    EXPECT_FALSE(png.read().isNull());

    ASSERT_TRUE(window.SaveChart(dir.filePath("chart.svg"), &error)) << error.toStdString();
    QFile svg(dir.filePath("chart.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
    EXPECT_TRUE(text.trimmed().endsWith("</svg>"));

    // Into a "folder" that is a file: refused with a reason, nothing written.
    const QString blocked = dir.filePath("study.csv") + "/chart.png";
    error.clear();
    EXPECT_FALSE(window.SaveChart(blocked, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(window.SaveCsv(dir.filePath("study.csv") + "/x.csv", &error));
    EXPECT_FALSE(QFile::exists(blocked));
}

// Other programs show the chart's Japanese texts whole: every text of the SVG names a font family
// that is installed here and has the text's glyphs, never Qt's placeholder "Sans Serif", whose
// stand-in elsewhere has other widths and leaves gaps.
TEST_F(StudyWindowTest, TheSavedChartsTextsNameARealFontThatHasTheirGlyphs)
{
    SetRange(0, 1, 1);
    ASSERT_TRUE(RunToTheEnd());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    ASSERT_TRUE(window.SaveChart(dir.filePath("chart.svg"), &error)) << error.toStdString();
    QFile svg(dir.filePath("chart.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QStringList families;
    QStringList texts;
    const QStringList installed = QFontDatabase::families();
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // QSvgGenerator puts the font on the text or on its group.
        if (const QString family = xml.attributes().value("font-family").toString(); !family.isEmpty())
            families << family;
        if (xml.name() == QLatin1String("text")) {
            const QString family = families.isEmpty() ? QString() : families.back();
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            const QString bare = QString(family).remove('\'').remove('"');
            EXPECT_NE(bare, "Sans Serif") << text.toStdString();
            EXPECT_TRUE(installed.contains(bare)) << bare.toStdString() << " for " << text.toStdString();
            const QRawFont font = QRawFont::fromFont(QFont(bare));
            for (QChar c : text) {
                if (!c.isSpace()) {
                    EXPECT_TRUE(font.supportsCharacter(c)) << bare.toStdString() << " lacks " << QString(c).toStdString();
                }
            }
            texts << text;
        }
    }
    // Qt writes a text per run of one script; each is placed by the metrics of the family it names.
    EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("接眼部"))) << texts.join('|').toStdString();
}

namespace {

// The fields of one CSV line as RFC 4180 has them: quoted where they hold a comma or a quote.
QStringList CsvFields(const QString& line)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += c, ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields << QString();
        else
            fields.back() += c;
    }
    return fields;
}

double Number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return value;
}

} // namespace

TEST(RunNames, SayTheSceneAndItsReflectanceAndTellRepeatsApart)
{
    struct Case {
        QString scene;
        double reflectance;
        bool perWall;
        QStringList earlier;
        QString name;
    };
    const Case cases[] = {
        {"scene.png", 0.05, false, {}, "scene.png (ρ 5 %)"},
        {"scene.png", 0.012, false, {}, "scene.png (ρ 1.2 %)"},
        {"scene.png", 1 / 255.0, false, {}, "scene.png (ρ 0.392 %)"},
        {"scene.png", 1, false, {}, "scene.png (ρ 100 %)"},
        {"scene.png", 0, false, {}, "scene.png (ρ 0 %)"},
        {"scene.png", 0.05, true, {}, "scene.png (ρ 5 %、壁ごとの値あり)"},
        {"scene.png", 0.05, false, {"scene.png (ρ 5 %)"}, "scene.png (ρ 5 %) #2"},
        {"scene.png", 0.05, false, {"scene.png (ρ 5 %)", "other.png (ρ 5 %)", "scene.png (ρ 5 %) #2"}, "scene.png (ρ 5 %) #3"},
        {"scene.png", 0.01, false, {"scene.png (ρ 5 %)"}, "scene.png (ρ 1 %)"},
        {"50%.png", 0.05, false, {}, "50%.png (ρ 5 %)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunName(c.scene, {c.reflectance, {}}, c.perWall, c.earlier), c.name) << c.name.toStdString();
    EXPECT_EQ(RunSceneName({}), "内蔵の望遠鏡");
    EXPECT_EQ(RunSceneName("narrow.png"), "narrow.png");
}

// Only a wall's own red byte is a value of its own: mirrors are grey and free space white.
TEST(RunNames, WallsCarryTheirOwnOnlyWhereAWallPixelHasARedByte)
{
    const TestPlane& plane = Telescope();
    SceneReflectance reflectance{0.05, std::vector<std::uint8_t>(static_cast<std::size_t>(kPlaneWidth) * kPlaneHeight, 0)};
    EXPECT_FALSE(WallsCarryTheirOwn(plane.cells(), {}));
    EXPECT_FALSE(WallsCarryTheirOwn(plane.cells(), reflectance));
    const auto at = [&](int x, int y) -> std::uint8_t& { return reflectance.red[static_cast<std::size_t>(x) * kPlaneHeight + static_cast<std::size_t>(y)]; };
    ASSERT_EQ(plane.cells()[500][200], mcFree);
    at(500, 200) = 255;
    EXPECT_FALSE(WallsCarryTheirOwn(plane.cells(), reflectance)) << "free space's red byte is nothing";
    int wallX = -1, wallY = -1;
    for (int x = 0; x < kPlaneWidth && wallX < 0; ++x)
        for (int y = 0; y < kPlaneHeight && wallX < 0; ++y)
            if (plane.cells()[x][y] == mcAbsorber)
                wallX = x, wallY = y;
    ASSERT_GE(wallX, 0);
    at(wallX, wallY) = 3;
    EXPECT_TRUE(WallsCarryTheirOwn(plane.cells(), reflectance));
}

TEST_F(StudyWindowTest, RunsAreNamedAfterTheirSceneInTheLegendAndTheStatus)
{
    SetRange(0, 0, 1);
    ASSERT_TRUE(RunToTheEnd());
    ASSERT_TRUE(RunToTheEnd());
    scene.name = "baffled.png";
    scene.reflectance = {0.01, {}};
    ASSERT_TRUE(RunToTheEnd());
    std::vector<std::pair<QString, QString>> runs;
    for (const FinishedRun& run : window.AllRuns())
        runs.emplace_back(run.name, run.scene);
    const std::vector<std::pair<QString, QString>> expected{
        {"内蔵の望遠鏡 (ρ 5 %)", "内蔵の望遠鏡"}, {"内蔵の望遠鏡 (ρ 5 %) #2", "内蔵の望遠鏡"}, {"baffled.png (ρ 1 %)", "baffled.png"}};
    EXPECT_EQ(runs, expected);
    // One legend entry a run, its whole name: the title tells the solid line from the dashed one.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList legend;
    for (QLegendMarker* marker : window.Chart()->legend()->markers())
        if (marker->isVisible())
            legend << marker->label();
    EXPECT_EQ(legend, QStringList({"内蔵の望遠鏡 (ρ 5 %)", "内蔵の望遠鏡 (ρ 5 %) #2", "baffled.png (ρ 1 %)"}));
    EXPECT_TRUE(window.Chart()->title().contains("破線: 散乱光")) << window.Chart()->title().toStdString();
    EXPECT_EQ(window.findChild<QLabel*>("status")->text(), "「baffled.png (ρ 1 %)」の解析が終わりました (1 個の角度)。");
}

// 数値を CSV で保存 writes every run, each line its run and scene first; read back, the numbers are the runs'.
TEST_F(StudyWindowTest, TheCsvHoldsEveryRunAndReadsBackAsTheirCounts)
{
    scene.name = "a, \"b\".png";
    scene.reflectance = {0.01, {}};
    SetRange(0, 1, 1);
    ASSERT_TRUE(RunToTheEnd());
    scene = StudiedScene{Telescope().cells(), {kBuiltInEyepiece, kBuiltInEntrance, kBuiltInPrimary}};
    SetRange(-1, 0, 0.5);
    ASSERT_TRUE(RunToTheEnd());

    const MaterialBytes bytes(Telescope().cells());
    const double first[] = {0, 1}, second[] = {-1, -0.5, 0};
    const std::vector<AngleCounts> runs[] = {
        RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance, {0.01, {}}}, first),
        RunStudy({bytes, kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance}, second)};
    const QString names[][2] = {{"a, \"b\".png (ρ 1 %)", "a, \"b\".png"}, {"内蔵の望遠鏡 (ρ 5 %)", "内蔵の望遠鏡"}};

    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(window.SaveCsv(dir.filePath("runs.csv"), &error)) << error.toStdString();
    QFile file(dir.filePath("runs.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    ASSERT_EQ(lines.takeLast(), QString()) << "the last line ends in a line feed";
    ASSERT_EQ(lines.size(), 1 + 2 + 3);
    EXPECT_EQ(lines[0], QStringLiteral("run,scene,") + kStudyCsvHeader + kStudyCsvAcceptedHeader)
        << "the study's own columns, in their order, after the two";
    int line = 1;
    for (int r = 0; r < 2; ++r) {
        for (const AngleCounts& c : runs[r]) {
            SCOPED_TRACE(lines[line].toStdString());
            const QStringList f = CsvFields(lines[line++]);
            ASSERT_EQ(f.size(), 11);
            EXPECT_EQ(f[0], names[r][0]);
            EXPECT_EQ(f[1], names[r][1]);
            EXPECT_EQ(Number(f[2]), c.angleDeg);
            EXPECT_EQ(f[3].toLongLong(), c.rays);
            EXPECT_EQ(f[4].toLongLong(), c.directEyepiece);
            EXPECT_EQ(f[5].toLongLong(), c.fanRays);
            EXPECT_EQ(f[6].toLongLong(), c.fanEyepiece);
            EXPECT_EQ(Number(f[7]), static_cast<double>(c.directEyepiece) / static_cast<double>(c.rays));
            EXPECT_EQ(Number(f[8]), c.fanEyepieceWeight / static_cast<double>(c.rays));
            EXPECT_EQ(Number(f[9]), static_cast<double>(c.directAccepted) / static_cast<double>(c.rays));
            EXPECT_EQ(Number(f[10]), c.acceptedWeight / static_cast<double>(c.rays));
            EXPECT_GT(c.fanEyepieceWeight, 0);
        }
    }
}

// 解析 > 迷光の角度特性… again shows the one window it made, with its runs: a tool window above the
// main one, which stays free to use; closing cancels a run under way and keeps the others.
TEST_F(StudyWindowTest, OneWindowAboveTheMainOneIsShownAgainWithItsRuns)
{
    QWidget main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const auto studied = [] { return StudiedScene{Telescope().cells(), {kBuiltInEyepiece, kBuiltInEntrance, kBuiltInPrimary}}; };
    StudyWindow* study = OpenStudyWindow(&main, studied);
    ASSERT_NE(study, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(study));
    EXPECT_EQ(study->windowType(), Qt::Tool);
    EXPECT_EQ(study->windowModality(), Qt::NonModal);
    ASSERT_NE(study->windowHandle(), nullptr);
    EXPECT_EQ(study->windowHandle()->transientParent(), main.windowHandle());
    EXPECT_EQ(OpenStudyWindow(&main, studied), study);
    EXPECT_EQ(main.findChildren<StudyWindow*>().size(), 1);

    study->findChild<QDoubleSpinBox*>("from")->setValue(0);
    study->findChild<QDoubleSpinBox*>("to")->setValue(0);
    QSignalSpy finished(study, &StudyWindow::RunFinished);
    study->findChild<QPushButton*>("start")->click();
    ASSERT_TRUE(finished.wait(120000));
    study->findChild<QDoubleSpinBox*>("to")->setValue(15);
    study->findChild<QDoubleSpinBox*>("step")->setValue(0.01);
    study->findChild<QPushButton*>("start")->click();
    ASSERT_TRUE(study->Running());
    study->close();
    ASSERT_TRUE(finished.wait(120000)) << "closing cancels the run";
    EXPECT_FALSE(study->isVisible());

    EXPECT_EQ(OpenStudyWindow(&main, studied), study);
    EXPECT_TRUE(study->isVisible());
    EXPECT_EQ(study->Runs(), 1);
    EXPECT_EQ(main.findChildren<StudyWindow*>().size(), 1);
}

TEST_F(StudyWindowTest, TheAxesFitTheRunsShown)
{
    const auto angles = [this] { return qobject_cast<QValueAxis*>(window.Chart()->axes(Qt::Horizontal).front()); };
    const auto shares = [this] { return qobject_cast<QLogValueAxis*>(window.Chart()->axes(Qt::Vertical).front()); };
    ASSERT_NE(angles(), nullptr);
    ASSERT_NE(shares(), nullptr);
    SetRange(0, 2, 1);
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(angles()->min(), 0);
    EXPECT_EQ(angles()->max(), 2);
    SetRange(-1, 0.5, 0.5);
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(angles()->min(), -1);
    EXPECT_EQ(angles()->max(), 2) << "the first run's angles stay shown";

    double low = INFINITY, high = 0;
    for (QLineSeries* curve : Curves())
        for (const QPointF& p : curve->points())
            low = std::min(low, p.y()), high = std::max(high, p.y());
    ASSERT_LT(low, high);
    // Each end at the decade around what is drawn, the lower one a hair below it.
    EXPECT_LE(shares()->min(), low);
    EXPECT_GT(shares()->min(), low / 10);
    EXPECT_NEAR(std::log10(shares()->min()), std::round(std::log10(shares()->min())), 1e-6);
    EXPECT_GE(shares()->max(), high);
    EXPECT_LT(shares()->max(), high * 10);
    EXPECT_EQ(std::log10(shares()->max()), std::round(std::log10(shares()->max())));
}

TEST_F(StudyWindowTest, ThePointerShowsTheValueOfTheCurveUnderIt)
{
    window.resize(900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    SetRange(0, 2, 1);
    ASSERT_TRUE(RunToTheEnd());
    auto* label = window.findChild<QLabel*>("pointed");
    ASSERT_NE(label, nullptr);
    const auto over = [this](QLineSeries* curve, int index) {
        const QPointF inChart = window.Chart()->mapToPosition(curve->points()[index], curve);
        return window.View()->mapFromScene(window.Chart()->mapToScene(inChart));
    };
    QLineSeries* scattered = Curves()[1];
    const QPointF value = scattered->points()[2];
    QTest::mouseMove(window.View()->viewport(), over(scattered, 2) + QPoint(2, -1));
    EXPECT_EQ(label->text(), PointedText({"内蔵の望遠鏡 (ρ 5 %)", true, 2, value.y(), {}}));
    EXPECT_TRUE(label->text().startsWith("内蔵の望遠鏡 (ρ 5 %) — 散乱光 2°: ")) << label->text().toStdString();
    EXPECT_TRUE(window.PointedMark()->isVisible());
    EXPECT_EQ(window.PointedMark()->pos(), window.Chart()->mapToPosition(value, scattered)) << "the ring is round that point";
    QLineSeries* direct = Curves()[0];
    QTest::mouseMove(window.View()->viewport(), over(direct, 0));
    EXPECT_EQ(label->text(), PointedText({"内蔵の望遠鏡 (ρ 5 %)", false, 0, 100 * 124.0 / 239, {}}));
    QTest::mouseMove(window.View()->viewport(), QPoint(3, 3));
    EXPECT_EQ(label->text(), QString()) << "far from every point";
    EXPECT_FALSE(window.PointedMark()->isVisible());
}

// The chart saved is the slide size whatever the window's, and shows the curves.
TEST_F(StudyWindowTest, TheSavedChartIsSlideSizedWhateverTheWindowsSize)
{
    SetRange(-2, 2, 0.5);
    ASSERT_TRUE(RunToTheEnd());
    QTemporaryDir dir;
    QString error;
    window.resize(700, 500);
    ASSERT_TRUE(window.SaveChart(dir.filePath("small.png"), &error)) << error.toStdString();
    window.resize(1400, 1000);
    ASSERT_TRUE(window.SaveChart(dir.filePath("large.png"), &error)) << error.toStdString();
    const QImage small(dir.filePath("small.png")), large(dir.filePath("large.png"));
    EXPECT_EQ(small.size(), QSize(1920, 1080));
    EXPECT_EQ(large, small);
    int runColour = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            runColour += small.pixel(x, y) == qRgb(0x00, 0x72, 0xB2);
    EXPECT_GT(runColour, 2000) << "the first run's curves, in its colour";

    ASSERT_TRUE(window.SaveChart(dir.filePath("chart.svg"), &error)) << error.toStdString();
    QFile svg(dir.filePath("chart.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("svg"))) {
    }
    EXPECT_EQ(xml.attributes().value("viewBox").toString(), "0 0 1920 1080");
}

// グラフを消去 takes every run away, and the names start again.
TEST_F(StudyWindowTest, ClearingTheChartStartsAfresh)
{
    auto* clear = window.findChild<QPushButton*>("clear");
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isEnabled());
    SetRange(0, 0, 1);
    ASSERT_TRUE(RunToTheEnd());
    ASSERT_TRUE(RunToTheEnd());
    ASSERT_TRUE(clear->isEnabled());
    clear->click();
    EXPECT_EQ(window.Runs(), 0);
    EXPECT_TRUE(Curves().empty());
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_EQ(ProgressAfterAPoll(), 0);
    EXPECT_EQ(SavedCsv(), std::string("run,scene,") + kStudyCsvHeader + kStudyCsvAcceptedHeader + "\n");
    ASSERT_TRUE(RunToTheEnd());
    ASSERT_EQ(window.Runs(), 1);
    EXPECT_EQ(window.AllRuns()[0].name, "内蔵の望遠鏡 (ρ 5 %)");
}

// A scene that names the eyepiece's cone adds, per run, the parts of its direct and scattered light
// within it: in the run's colour, dotted and dash-dotted, the very shares the CSV's accepted columns
// give, never above the whole shares; the pointer names them, and the saved chart draws them. A
// scene without the cone, after it, adds only its two curves.
TEST_F(StudyWindowTest, AConeAddsTheAcceptedCurvesWithTheCsvsShares)
{
    window.resize(900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    scene.places.acceptance = 10 * M_PI / 180;
    scene.accepted = true;
    SetRange(-4, 4, 2);
    ASSERT_TRUE(RunToTheEnd());
    ASSERT_EQ(Curves().size(), 4u);
    EXPECT_EQ(window.Chart()->title(), "接眼部に届く光の割合（実線: 直接光、破線: 散乱光、点線: 受光角内の直接光、一点鎖線: 受光角内の散乱光）");
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Curves()[k]->pen().style(), styles[k]) << k;
        EXPECT_EQ(Curves()[k]->pen().color(), QColor(0x0072B2)) << "the run's colour: " << k;
        EXPECT_EQ(Curves()[k]->property(kAcceptedProperty).toBool(), k >= 2) << k;
        EXPECT_EQ(Curves()[k]->property(kScatteredProperty).toBool(), k % 2 == 1) << k;
    }

    // The CSV's lines of this run: field 2 the angle, 7 and 8 the shares, 9 and 10 the accepted ones.
    QStringList lines = QString::fromStdString(SavedCsv()).split('\n', Qt::SkipEmptyParts);
    lines.removeFirst();
    ASSERT_EQ(lines.size(), 5);
    const auto yAt = [](QLineSeries* curve, double angle) -> std::optional<double> {
        for (const QPointF& p : curve->points())
            if (p.x() == angle)
                return p.y();
        return std::nullopt;
    };
    bool coneCuts = false;
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        const QStringList f = CsvFields(line);
        ASSERT_EQ(f.size(), 11);
        const double angle = Number(f[2]);
        for (int k = 0; k < 2; ++k) {
            const double whole = Number(f[7 + k]), accepted = Number(f[9 + k]);
            EXPECT_LE(accepted, whole);
            coneCuts = coneCuts || accepted < whole;
            const std::optional<double> drawn = yAt(Curves()[2 + k], angle);
            if (accepted > 0) {
                ASSERT_TRUE(drawn.has_value()) << k;
                EXPECT_DOUBLE_EQ(*drawn, 100 * accepted);
                EXPECT_LE(*drawn, yAt(Curves()[k], angle).value());
            } else {
                EXPECT_FALSE(drawn.has_value()) << "no point for zero on the log axis: " << k;
            }
        }
    }
    EXPECT_TRUE(coneCuts) << "a 10° cone leaves some light out";
    EXPECT_GT(Curves()[3]->points().size(), 0);

    // The pointer over an accepted scattered point names that light.
    QLineSeries* acceptedScattered = Curves()[3];
    const QPointF value = acceptedScattered->points()[0];
    const QPointF inChart = window.Chart()->mapToPosition(value, acceptedScattered);
    QTest::mouseMove(window.View()->viewport(), window.View()->mapFromScene(window.Chart()->mapToScene(inChart)));
    auto* label = window.findChild<QLabel*>("pointed");
    EXPECT_EQ(label->text(), PointedText({"内蔵の望遠鏡 (ρ 5 %)", true, value.x(), value.y(), {}, true}));
    EXPECT_TRUE(label->text().contains("受光角内の散乱光")) << label->text().toStdString();

    // The saved chart draws the two curves more than the same run without the cone.
    std::vector<FinishedRun> without = window.AllRuns();
    without[0].accepted = false;
    QString error;
    const std::optional<QByteArray> withPng = SlideChartPng(window.AllRuns(), &error), withoutPng = SlideChartPng(without, &error);
    ASSERT_TRUE(withPng && withoutPng) << error.toStdString();
    const QImage withImage = QImage::fromData(*withPng), withoutImage = QImage::fromData(*withoutPng);
    const auto runColoured = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == qRgb(0x00, 0x72, 0xB2);
        return n;
    };
    EXPECT_GT(runColoured(withImage), runColoured(withoutImage) + 500);

    scene = StudiedScene{Telescope().cells(), {kBuiltInEyepiece, kBuiltInEntrance, kBuiltInPrimary}};
    ASSERT_TRUE(RunToTheEnd());
    ASSERT_EQ(Curves().size(), 6u) << "the scene without a cone adds its two curves only";
    EXPECT_FALSE(Curves()[4]->property(kAcceptedProperty).toBool());
    EXPECT_FALSE(Curves()[5]->property(kAcceptedProperty).toBool());
    window.findChild<QPushButton*>("clear")->click();
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(window.Chart()->title(), "接眼部に届く光の割合（実線: 直接光、破線: 散乱光）") << "no run with a cone: the title of old";
}

// Where the study window opens, for frames worked by hand: beside the main window on the right,
// else on the left, else below; on a screen wide enough for both, with the main window moved
// left to make room; else no frame at all (it goes inside the main window): never over it.
TEST(StudyWindowPlace, BesideOrBelowTheMainWindowElseInsideIt)
{
    struct Case {
        const char* what;
        QRect main;
        QSize study;
        QRect room;
        std::optional<QRect> placed;
        QRect mainAfter; // where it stays when none given
    };
    const Case cases[] = {
        {"desk: on the right", {0, 0, 1008, 813}, {670, 663}, {0, 0, 2560, 1600}, QRect(1008, 0, 670, 663), {}},
        {"desk, main at the right edge: on the left", {1552, 100, 1008, 813}, {670, 663}, {0, 0, 2560, 1600}, QRect(882, 100, 670, 663), {}},
        {"tall screen: below", {0, 0, 1008, 813}, {670, 663}, {0, 0, 1200, 1920}, QRect(0, 813, 670, 663), {}},
        {"1920 x 1080, main at the top left: on the right", {0, 0, 1008, 813}, {670, 663}, {0, 0, 1920, 1080}, QRect(1008, 0, 670, 663), {}},
        // 1920 - 670 = 1250: the main window's right edge; it moves from 456 to 242.
        {"1920 x 1080, main centred: it steps left", {456, 100, 1008, 813}, {670, 663}, {0, 0, 1920, 1080}, QRect(1250, 100, 670, 663), {242, 100, 1008, 813}},
        {"just room on the right", {0, 0, 1008, 813}, {670, 663}, {0, 0, 1678, 1000}, QRect(1008, 0, 670, 663), {}},
        {"a pixel short of room for both: inside", {0, 0, 1008, 813}, {670, 663}, {0, 0, 1677, 1000}, std::nullopt, {}},
        {"main low on the screen: the top raised to fit", {0, 1000, 1008, 500}, {670, 663}, {0, 0, 2560, 1600}, QRect(1008, 937, 670, 663), {}},
        {"a screen lower than the study window: inside", {0, 0, 800, 560}, {670, 663}, {0, 0, 1600, 600}, std::nullopt, {}},
        {"projector, main maximised: inside", {0, 0, 1024, 768}, {670, 663}, {0, 0, 1024, 768}, std::nullopt, {}},
        {"1024 x 600: inside", {0, 0, 1024, 600}, {670, 663}, {0, 0, 1024, 600}, std::nullopt, {}},
        {"the second screen of two: on its right", {2560, 0, 1008, 813}, {670, 663}, {2560, 0, 1920, 1080}, QRect(3568, 0, 670, 663), {}},
    };
    for (const Case& c : cases) {
        const std::optional<StudyPlace> place = StudyWindowFrame(c.main, c.study, c.room);
        ASSERT_EQ(place.has_value(), c.placed.has_value()) << c.what;
        if (!place)
            continue;
        EXPECT_EQ(place->study, *c.placed) << c.what;
        EXPECT_EQ(place->main, c.mainAfter.isNull() ? c.main : c.mainAfter) << c.what;
        EXPECT_FALSE(place->study.intersects(place->main)) << c.what;
    }
}

// A title too wide for its room, broken where Qt breaks lines: every line fits, and the lines
// together are the title; one that fits, or a room of nothing, is left whole.
TEST(StudyChartTitles, ATitleTooWideIsBrokenIntoLinesThatFit)
{
    QFont font = QApplication::font();
    font.setPixelSize(18);
    const QFontMetricsF metrics(font);
    struct Case {
        const char* what;
        QString text;
        qreal width;
        QString joiner; // what the lines lose at their breaks
    };
    const QString japanese = QStringLiteral("接眼部に届く光の割合（実線: 直接光、破線: 散乱光、点線: 受光角内の直接光、一点鎖線: 受光角内の散乱光）");
    const QString english = QStringLiteral("Share of the light reaching the eyepiece (solid: direct, dashed: scattered, dotted: accepted direct)");
    const Case cases[] = {
        {"Japanese in a third of its width", japanese, metrics.horizontalAdvance(japanese) / 3, QString()},
        {"English in half its width", english, metrics.horizontalAdvance(english) / 2, QStringLiteral(" ")},
        {"English in 150 pixels", english, 150, QStringLiteral(" ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString fitted = FittedTitle(c.text, font, c.width);
        const QStringList lines = fitted.split(QStringLiteral("<br>"));
        EXPECT_GE(lines.size(), 2);
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), c.width) << line.toStdString();
        EXPECT_EQ(lines.join(c.joiner), c.text);
    }
    EXPECT_EQ(FittedTitle(english, font, metrics.horizontalAdvance(english) + 1), english);
    EXPECT_EQ(FittedTitle(english, font, 0), english);
    // Broken into rich text, the text's own signs stay text.
    const QString signs = QStringLiteral("a < b & c > d, and more words to break it");
    const QString fittedSigns = FittedTitle(signs, font, 60);
    EXPECT_TRUE(fittedSigns.contains(QStringLiteral("&lt;")) && fittedSigns.contains(QStringLiteral("&amp;")) && fittedSigns.contains(QStringLiteral("&gt;")));
    EXPECT_FALSE(fittedSigns.contains(QStringLiteral(" < "))) << fittedSigns.toStdString();
}

namespace {

// The texts the chart shows as titles and labels, as laid out on the screen.
QStringList ShownTexts(const QGraphicsItem& item)
{
    QStringList texts;
    if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(&item))
        texts << text->toPlainText();
    for (const QGraphicsItem* child : item.childItems())
        texts << ShownTexts(*child);
    return texts;
}

} // namespace

// At 150 % and 200 % text in a window as narrow as the chart allows, with a run of a scene that names
// the eyepiece's cone (the longest title): the chart's and both axes' titles shown whole, in lines.
TEST_F(StudyWindowTest, AtLargerTextTheTitlesShowWholeInLines)
{
    scene.accepted = true;
    SetRange(0, 0, 1);
    ASSERT_TRUE(RunToTheEnd());
    for (const int percent : {150, 200}) {
        SCOPED_TRACE(percent);
        SetApplicationTextSize(percent);
        window.resize(660, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QStringList wanted{QStringLiteral("接眼部に届く光の割合（実線: 直接光、破線: 散乱光、点線: 受光角内の直接光、一点鎖線: 受光角内の散乱光）"),
                                 QStringLiteral("入射角 (度、正は画面の下向き)"), QStringLiteral("割合 (%、対数目盛、0 は描かない)")};
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QStringList shown;
            for (QString text : ShownTexts(*window.Chart()))
                shown << text.remove(QLatin1Char('\n')).remove(QChar(0x2028));
            return std::all_of(wanted.begin(), wanted.end(), [&](const QString& title) { return shown.contains(title); });
        })) << ShownTexts(*window.Chart()).join(QStringLiteral(" | ")).toStdString();
        window.hide();
    }
    SetApplicationTextSize(100);
}
