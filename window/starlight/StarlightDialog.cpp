// The starlight's two fields in a form, the angle's slider beside its field, with 新しく追加, OK and Cancel.
#include "window/starlight/StarlightDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

StarlightDialog::StarlightDialog(QWidget* parent, const StarlightInput& initial, int rows) : QDialog(parent)
{
    setObjectName(QStringLiteral("starlightDialog"));
    setWindowTitle(QCoreApplication::translate("StarlightDialog", "星の光"));
    auto* form = new QFormLayout(this);
    auto* about = new QLabel(QCoreApplication::translate(
        "StarlightDialog", "入口全体に、星からの平行な光を送ります。正の角度は画面の下向きです。散乱は壁の反射率に従います。"));
    about->setWordWrap(true);
    form->addRow(about);
    auto* live = new QLabel(QCoreApplication::translate(
        "StarlightDialog", "角度や光線を変えると、最後の星の光がその場で描き直されます。「新しく追加」は新しい星の光を加えます。"));
    live->setWordWrap(true);
    form->addRow(live);

    angle_ = new QDoubleSpinBox;
    angle_->setObjectName(QStringLiteral("angle"));
    // As the study's: the light goes in at the open end, rightwards.
    angle_->setRange(-89, 89);
    angle_->setDecimals(1);
    angle_->setSingleStep(0.1);
    angle_->setSuffix(QCoreApplication::translate("StarlightDialog", " °"));
    angle_->setValue(initial.angleDeg);
    // Each value typed is traced: not every key on the way to it.
    angle_->setKeyboardTracking(false);

    slider_ = new QSlider(Qt::Horizontal);
    slider_->setObjectName(QStringLiteral("angleSlider"));
    slider_->setRange(-kSliderDegrees * kSliderSteps, kSliderDegrees * kSliderSteps);
    slider_->setSingleStep(1);
    slider_->setPageStep(kSliderSteps);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(5 * kSliderSteps);
    slider_->setMinimumWidth(360);
    slider_->setValue(static_cast<int>(std::lround(initial.angleDeg * kSliderSteps)));
    slider_->setToolTip(QCoreApplication::translate("StarlightDialog", "ドラッグすると星の光が角度に従って動きます（±30°）"));
    auto* angleRow = new QHBoxLayout;
    angleRow->addWidget(angle_);
    angleRow->addWidget(slider_, 1);
    // A row of two controls has no buddy of its own: the label's key goes to the field.
    auto* angleLabel = new QLabel(QCoreApplication::translate("StarlightDialog", "角度(&A):"));
    angleLabel->setBuddy(angle_);
    form->addRow(angleLabel, angleRow);

    every_ = new QSpinBox;
    every_->setObjectName(QStringLiteral("every"));
    every_->setRange(1, std::max(1, rows));
    every_->setPrefix(QCoreApplication::translate("StarlightDialog", "入口の "));
    every_->setSuffix(QCoreApplication::translate("StarlightDialog", " 行ごとに 1 本"));
    every_->setValue(initial.every);
    every_->setKeyboardTracking(false);
    form->addRow(QCoreApplication::translate("StarlightDialog", "光線(&R):"), every_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    add_ = buttons->addButton(QCoreApplication::translate("StarlightDialog", "新しく追加(&N)"), QDialogButtonBox::ActionRole);
    add_->setObjectName(QStringLiteral("add"));
    add_->setToolTip(QCoreApplication::translate("StarlightDialog", "この角度で新しい星の光を加えます。前の星の光はそのまま残ります"));
    add_->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(add_, &QPushButton::clicked, this, [this] {
        if (addPressed_)
            addPressed_(Input());
    });
    form->addRow(buttons);

    // The slider sets the field, which tells; the field moves the slider as far as it reaches,
    // without the slider's end setting the field back.
    connect(slider_, &QSlider::valueChanged, this,
            [this](int steps) { angle_->setValue(static_cast<double>(steps) / kSliderSteps); });
    connect(angle_, &QDoubleSpinBox::valueChanged, this, [this](double degrees) {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(static_cast<int>(std::lround(degrees * kSliderSteps)));
        Changed();
    });
    connect(every_, &QSpinBox::valueChanged, this, [this] { Changed(); });

    // Typed in this order: the angle, then the rows; the slider after them.
    setTabOrder(angle_, every_);
    setTabOrder(every_, slider_);
    angle_->setFocus();
}

StarlightInput StarlightDialog::Input() const { return {angle_->value(), every_->value()}; }

void StarlightDialog::Changed()
{
    if (changed_)
        changed_(Input());
}
