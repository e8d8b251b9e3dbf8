// 解析 > 星の光…: the angle of the star's light and which entrance rows carry a ray, with a slider
// that moves the angle while the picture follows.
#pragma once

#include "kernel/study/Starlight.h"

#include <QDialog>

#include <functional>

class QDoubleSpinBox;
class QPushButton;
class QSlider;
class QSpinBox;

class StarlightDialog : public QDialog {
public:
    // The slider's reach, in degrees either way; the angle's field goes further.
    static constexpr int kSliderDegrees = 30;
    // The slider's steps in a degree: the field's tenths.
    static constexpr int kSliderSteps = 10;

    // Shows `initial` (the last one asked for, say); `rows` is how many rows the entrance has.
    StarlightDialog(QWidget* parent, const StarlightInput& initial, int rows);

    StarlightInput Input() const;
    QDoubleSpinBox& Angle() const { return *angle_; }
    QSlider& Slider() const { return *slider_; }
    QSpinBox& Every() const { return *every_; }
    QPushButton& Add() const { return *add_; }

    // Called with the input whenever the angle (by its field or the slider) or the rows change;
    // a field tells once it is left or Enter is pressed, not at every key.
    void OnChanged(std::function<void(const StarlightInput&)> changed) { changed_ = std::move(changed); }
    // Called when 新しく追加 is pressed, with the input shown.
    void OnAdd(std::function<void(const StarlightInput&)> add) { addPressed_ = std::move(add); }

private:
    void Changed();

    QDoubleSpinBox* angle_;
    QSlider* slider_;
    QSpinBox* every_;
    QPushButton* add_;
    std::function<void(const StarlightInput&)> changed_;
    std::function<void(const StarlightInput&)> addPressed_;
};
