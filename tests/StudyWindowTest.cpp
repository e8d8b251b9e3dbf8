// The study window offscreen: a run adds its curves beside the old ones, 中止 adds nothing, the
// window stays free while the sweep runs, and the chart and numbers are saved whole.
#include "studywindow/StudyWindow.h"
#include "study/StudyCsv.h"
#include "tests/support/TestPlane.h"

#include <QChart>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QXmlStreamReader>
#include <QImageReader>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const TestPlane& Telescope()
{
    static const TestPlane plane = TestPlane::Telescope();
    return plane;
}

class StudyWindowTest : public ::testing::Test {
protected:
    StudyWindow window{nullptr, [] { return StudiedScene{Telescope().cells(), {kBuiltInEyepiece, kBuiltInEntrance, kBuiltInPrimary}}; }};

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
    // Direct light at 0° and 1° only: no point for the 2° share of zero on the log axis.
    const QList<QPointF> direct = Curves()[0]->points();
    ASSERT_EQ(direct.size(), 2);
    EXPECT_EQ(direct[0], QPointF(0, 124.0 / 239));
    EXPECT_EQ(direct[1], QPointF(1, static_cast<double>(expected[1].directEyepiece) / 239));
    const QList<QPointF> scattered = Curves()[1]->points();
    ASSERT_EQ(scattered.size(), 3);
    EXPECT_EQ(scattered[2].y(), static_cast<double>(expected[2].fanEyepiece) / (126.0 * 239));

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
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    ASSERT_TRUE(window.SaveCsv(dir.filePath("study.csv"), &error)) << error.toStdString();
    QFile csv(dir.filePath("study.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll().toStdString(), StudyCsv(window.LastCounts(), 2));

    secondBounce->setChecked(false);
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(window.LastCounts(), RunStudy(scene, angles));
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
    EXPECT_EQ(csv.readAll().toStdString(), StudyCsv(window.LastCounts()));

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
