// A vertical line across the study chart's plot at one angle: where the starlight dialog's slider is.
#pragma once

#include <optional>

class QChart;
class QGraphicsLineItem;

class AngleMark {
public:
    // The line belongs to `chart`, hidden until an angle is shown.
    explicit AngleMark(QChart& chart);

    // The line at `degrees` on the chart's angle axis; none shows no line. Outside the axis's range
    // there is no place for it, and it is hidden.
    void Show(std::optional<double> degrees);
    // Placed again, after the chart's axes or plot area changed.
    void Follow();

    std::optional<double> Shown() const { return degrees_; }
    const QGraphicsLineItem& Line() const { return *line_; }

private:
    QChart& chart_;
    QGraphicsLineItem* line_;
    std::optional<double> degrees_;
};
