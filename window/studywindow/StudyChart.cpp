// Drawing the study's runs as curves, with axes that fit what is drawn.
#include "window/studywindow/StudyChart.h"

#include <QChart>
#include <QCoreApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Colours that stay apart for colour-blind eyes too (Okabe and Ito), one per run, in turn.
constexpr std::array<QRgb, 7> kRunColours{0x0072B2, 0xD55E00, 0x009E73, 0xCC79A7, 0xE69F00, 0x56B4E9, 0x000000};

// A tick interval of 1, 2 or 5 times a power of ten giving at most about ten ticks over `span`.
double NiceInterval(double span)
{
    const double raw = span / 10;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * decade >= raw)
            return m * decade;
    return 10 * decade;
}

} // namespace

double DirectPercent(const AngleCounts& c)
{
    return c.rays > 0 ? 100.0 * static_cast<double>(c.directEyepiece) / static_cast<double>(c.rays) : 0;
}

double ScatteredPercent(const AngleCounts& c)
{
    return c.rays > 0 ? 100.0 * c.fanEyepieceWeight / static_cast<double>(c.rays) : 0;
}

double AcceptedDirectPercent(const AngleCounts& c)
{
    return c.rays > 0 ? 100.0 * static_cast<double>(c.directAccepted) / static_cast<double>(c.rays) : 0;
}

double AcceptedScatteredPercent(const AngleCounts& c)
{
    return c.rays > 0 ? 100.0 * c.acceptedWeight / static_cast<double>(c.rays) : 0;
}

void FillStudyChart(QChart& chart, std::span<const FinishedRun> runs, double scale)
{
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    // The title says which line is which light, so the legend needs one entry a run, with room for
    // the run's whole name.
    const bool anyAccepted = std::any_of(runs.begin(), runs.end(), [](const FinishedRun& run) { return run.accepted; });
    chart.setTitle(anyAccepted ? QCoreApplication::translate("StudyWindow", "接眼部に届く光の割合（実線: 直接光、破線: 散乱光、点線: 受光角内の直接光、一点鎖線: 受光角内の散乱光）")
                               : QCoreApplication::translate("StudyWindow", "接眼部に届く光の割合（実線: 直接光、破線: 散乱光）"));
    chart.legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);

    auto* angleAxis = new QValueAxis;
    angleAxis->setTitleText(QCoreApplication::translate("StudyWindow", "入射角 (度、正は画面の下向き)"));
    angleAxis->setLabelFormat(QStringLiteral("%g"));
    auto* shareAxis = new QLogValueAxis;
    shareAxis->setTitleText(QCoreApplication::translate("StudyWindow", "割合 (%、対数目盛、0 は描かない)"));
    shareAxis->setLabelFormat(QStringLiteral("%g"));
    shareAxis->setMinorTickCount(8);
    chart.addAxis(angleAxis, Qt::AlignBottom);
    chart.addAxis(shareAxis, Qt::AlignLeft);

    double lowAngle = INFINITY, highAngle = -INFINITY, lowShare = INFINITY, highShare = -INFINITY;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const FinishedRun& run = runs[r];
        const QColor colour(kRunColours[r % kRunColours.size()]);
        // Direct and scattered light, then, where the scene names a cone, their parts within it.
        struct Light {
            bool scattered, accepted;
            Qt::PenStyle style;
            double (*percent)(const AngleCounts&);
        };
        static constexpr Light kLights[] = {{false, false, Qt::SolidLine, DirectPercent},
                                            {true, false, Qt::DashLine, ScatteredPercent},
                                            {false, true, Qt::DotLine, AcceptedDirectPercent},
                                            {true, true, Qt::DashDotLine, AcceptedScatteredPercent}};
        for (const Light& light : std::span(kLights).first(run.accepted ? 4 : 2)) {
            const bool scattered = light.scattered;
            auto* series = new QLineSeries;
            series->setName(run.name);
            series->setProperty(kRunProperty, run.name);
            series->setProperty(kScatteredProperty, scattered);
            series->setProperty(kAcceptedProperty, light.accepted);
            QPen pen(colour, 2 * scale, light.style);
            series->setPen(pen);
            // Markers, so that an angle standing alone between two zero shares still shows.
            series->setPointsVisible(true);
            series->setMarkerSize(3 * scale);
            for (const AngleCounts& c : run.counts) {
                lowAngle = std::min(lowAngle, c.angleDeg);
                highAngle = std::max(highAngle, c.angleDeg);
                const double share = light.percent(c);
                if (share > 0) {
                    series->append(c.angleDeg, share);
                    lowShare = std::min(lowShare, share);
                    highShare = std::max(highShare, share);
                }
            }
            chart.addSeries(series);
            series->attachAxis(angleAxis);
            series->attachAxis(shareAxis);
            if (scattered || light.accepted)
                for (QLegendMarker* marker : chart.legend()->markers(series))
                    marker->setVisible(false);
        }
    }

    if (!(lowAngle <= highAngle))
        lowAngle = -15, highAngle = 15; // no run yet: the range a study starts with
    if (lowAngle == highAngle)
        lowAngle -= 1, highAngle += 1;
    angleAxis->setRange(lowAngle, highAngle);
    // Ticks on whole multiples of a round step, while the axis keeps exactly the runs' range.
    angleAxis->setTickType(QValueAxis::TicksDynamic);
    angleAxis->setTickAnchor(0);
    angleAxis->setTickInterval(NiceInterval(highAngle - lowAngle));
    if (!(lowShare <= highShare))
        lowShare = 1e-2, highShare = 100;
    const double bottom = std::pow(10.0, std::floor(std::log10(lowShare)));
    double top = std::pow(10.0, std::ceil(std::log10(highShare)));
    if (top <= bottom)
        top = bottom * 10;
    // A hair below the decade, for Qt leaves out a label that falls exactly on the axis's lower end.
    shareAxis->setRange(bottom * (1 - 1e-9), top);
}
