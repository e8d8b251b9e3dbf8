// 解析 > 星の光…: the angle of the star's light and which entrance rows carry a ray.
#pragma once

#include "kernel/study/Starlight.h"

#include <QDialog>

class QDoubleSpinBox;
class QSpinBox;

class StarlightDialog : public QDialog {
public:
    // Shows `initial` (the last one asked for, say); `rows` is how many rows the entrance has.
    StarlightDialog(QWidget* parent, const StarlightInput& initial, int rows);

    StarlightInput Input() const;
    QDoubleSpinBox& Angle() const { return *angle_; }
    QSpinBox& Every() const { return *every_; }

private:
    QDoubleSpinBox* angle_;
    QSpinBox* every_;
};
