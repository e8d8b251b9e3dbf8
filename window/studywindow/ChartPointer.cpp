// Finding the studied point under the pointer among the chart's curves.
#include "window/studywindow/ChartPointer.h"

#include "window/studywindow/StudyChart.h"

#include <QChart>
#include <QCoreApplication>
#include <QLineF>
#include <QLineSeries>
#include <QLocale>

// Searches the chart's visible curves for the drawn point nearest to a position and words such a
// point as one line of text. ValueNear reads run and light back from the properties FillStudyChart
// sets on each series, and PointedText turns them into the line shown.
std::optional<PointedValue> ValueNear(QChart& chart, QPointF position, double reach)
{
    std::optional<PointedValue> nearest;
    double best = reach;
    for (QAbstractSeries* abstract : chart.series()) {
        auto* series = qobject_cast<QLineSeries*>(abstract);
        if (!series || !series->isVisible())
            continue;
        for (const QPointF& point : series->points()) {
            // Distances are taken where points are drawn, since degrees and logarithmic percent
            // share no scale.
            const QPointF drawn = chart.mapToPosition(point, series);
            const double distance = QLineF(drawn, position).length();
            // A point exactly at the reach still counts, and of two equally near the later one
            // wins.
            if (distance <= best) {
                best = distance;
                nearest = PointedValue{series->property(kRunProperty).toString(), series->property(kScatteredProperty).toBool(),
                                       point.x(), point.y(), drawn, series->property(kAcceptedProperty).toBool()};
            }
        }
    }
    return nearest;
}

QString PointedText(const PointedValue& value)
{
    const QLocale c = QLocale::c();
    const QString light = value.accepted
                              ? (value.scattered ? QCoreApplication::translate("StudyWindow", "受光角内の散乱光")
                                                 : QCoreApplication::translate("StudyWindow", "受光角内の直接光"))
                              : (value.scattered ? QCoreApplication::translate("StudyWindow", "散乱光")
                                                 : QCoreApplication::translate("StudyWindow", "直接光"));
    // One call fills all four places, so a run's name holding "%2" is left as it is.
    return QCoreApplication::translate("StudyWindow", "%1 — %2 %3°: %4 %")
        .arg(value.run, light, c.toString(value.angleDeg, 'g', 6), c.toString(value.percent, 'g', 4));
}
