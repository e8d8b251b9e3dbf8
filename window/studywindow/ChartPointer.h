// The value under the pointer: the point of a curve nearest to it, with its run and its light.
#pragma once

#include <QPointF>
#include <QString>
#include <optional>

class QChart;

struct PointedValue {
    QString run;
    bool scattered;
    double angleDeg;
    double percent;
    QPointF at; // where the point is drawn, in the chart's coordinates
    bool accepted = false; // the part of that light within the eyepiece's cone
};

// The drawn point nearest to `position` (in the chart's own coordinates) within `reach` pixels, of
// any curve; nothing when none is that close. Points, not the line between them: a share between
// two studied angles was never measured.
std::optional<PointedValue> ValueNear(QChart& chart, QPointF position, double reach);

// 「scene.png (ρ 5 %) — 散乱光 3.5°: 0.0123 %」 (受光角内の散乱光 within the cone), four significant digits.
QString PointedText(const PointedValue& value);
