// The report written action by action gives the bytes of Qt's whole document of it, for every kind
// of step, starlights on two scenes among them; a failed write stops it at once.
#include "document/counts/CountsReport.h"
#include "document/counts/CountsReportText.h"
#include "tests/support/BenchFixture.h"
#include "window/workbench/Workbench.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class StreamedReportTest : public BenchTest {
protected:
    QByteArray Whole(const QJsonObject& more) const
    {
        const Session& session = bench->History();
        QJsonObject top = CountsReport(session.Steps(), session.Done(), QStringLiteral("a \"scene\"\n名"), kBuiltInEyepiece).object();
        for (auto field = more.begin(); field != more.end(); ++field)
            top.insert(field.key(), field.value());
        return QJsonDocument(top).toJson(QJsonDocument::Indented);
    }
    QByteArray Streamed(const QJsonObject& more, int* pieces = nullptr) const
    {
        const Session& session = bench->History();
        QByteArray out;
        int count = 0;
        EXPECT_TRUE(WriteCountsReport(session.Steps(), session.Done(), QStringLiteral("a \"scene\"\n名"), kBuiltInEyepiece, more,
                                      [&](QByteArrayView piece) {
                                          out += piece;
                                          ++count;
                                          return true;
                                      }));
        if (pieces)
            *pieces = count;
        return out;
    }
};

TEST_F(StreamedReportTest, GivesQtsTextOfTheWholeReportByteForByte)
{
    const QJsonObject design{{"design", QJsonObject{{"aperture", 200}, {"warnings", QJsonArray{"a", "b"}}}}};
    // No action yet: the empty list as Qt writes it.
    EXPECT_EQ(Streamed({}), Whole({}));
    Click(200, 300, Form1->RadioButton4);
    Form1->RadioButton2->SetChecked(true);
    Click(450, 500, Form1->RadioButton5);
    Form1->RadioButton3->SetChecked(true);
    Click(700, 260, Form1->RadioButton5);
    Session& session = bench->History();
    // Starlight of the scatter kind, whose fans make the report long.
    Form1->RadioButton2->SetChecked(true);
    // Axial light with direct rays, light leaving the picture, steep light, sparse rows, and an
    // entrance row off the picture's start; then an erase and a scene of baffles.
    for (const StarlightInput input : {StarlightInput{0, 1}, StarlightInput{-15, 1}, StarlightInput{60, 2}, StarlightInput{2.5, 9}})
        session.Starlight(input);
    bench->Erase();
    ASSERT_TRUE(bench->Scenes().Open(QStringLiteral(PHOTONWALK_SCENE_CORPUS "/good-baffles.png")));
    session.Starlight({-3, 1});
    Form1->RadioButton1->SetChecked(true);
    Click(900, 350, Form1->RadioButton5);
    int pieces = 0;
    const QByteArray streamed = Streamed(design, &pieces);
    ASSERT_EQ(streamed, Whole(design));
    // Five starlights' text is several megabytes: it came in pieces, not whole.
    EXPECT_GT(pieces, 2);
    const QJsonArray actions = QJsonDocument::fromJson(streamed).object()["actions"].toArray();
    EXPECT_EQ(actions.size(), 10); // the scene step is no action
    EXPECT_EQ(actions[3].toObject()["action"].toString(), QStringLiteral("starlight"));
}

// A write that fails ends the report there: nothing is asked to be written after it.
TEST_F(StreamedReportTest, AFailedWriteStopsTheReport)
{
    Session& session = bench->History();
    bench->Doc().SetKind(RayKind::Scatter);
    for (int i = 0; i < 4; ++i)
        session.Starlight({0, 1});
    for (const int failAt : {1, 2}) {
        int calls = 0;
        EXPECT_FALSE(WriteCountsReport(session.Steps(), session.Done(), QString(), kBuiltInEyepiece, {}, [&](QByteArrayView) {
            return ++calls < failAt;
        }));
        EXPECT_EQ(calls, failAt);
    }
}

// Numbers as Qt writes a JSON value of them.
TEST(ReportNumbers, AreWrittenAsQtWritesThem)
{
    const double numbers[] = {0,    -0.0,   1,       -1,    1000,  1e6,    123456789012, 0.5, 1.0 / 3, -2.5e-7, 1e300,
                              0.05, 699.99, 9007199254740992.0, 9007199254740994.0, std::numeric_limits<double>::infinity(),
                              std::nan("")};
    for (const double x : numbers) {
        QByteArray mine;
        AppendJsonNumber(mine, x);
        QByteArray qt = QJsonDocument(QJsonArray{x}).toJson(QJsonDocument::Compact);
        qt = qt.mid(1, qt.size() - 2);
        EXPECT_EQ(mine, qt) << x;
    }
}

} // namespace
