// The starlight's two fields in a form, with OK and Cancel.
#include "window/starlight/StarlightDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

StarlightDialog::StarlightDialog(QWidget* parent, const StarlightInput& initial, int rows) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("StarlightDialog", "星の光"));
    auto* form = new QFormLayout(this);
    auto* about = new QLabel(QCoreApplication::translate(
        "StarlightDialog", "入口全体に、星からの平行な光を送ります。正の角度は画面の下向きです。散乱は壁の反射率に従います。"));
    about->setWordWrap(true);
    form->addRow(about);

    angle_ = new QDoubleSpinBox;
    angle_->setObjectName(QStringLiteral("angle"));
    // As the study's: the light goes in at the open end, rightwards.
    angle_->setRange(-89, 89);
    angle_->setDecimals(1);
    angle_->setSingleStep(0.1);
    angle_->setSuffix(QCoreApplication::translate("StarlightDialog", " °"));
    angle_->setValue(initial.angleDeg);
    form->addRow(QCoreApplication::translate("StarlightDialog", "角度(&A):"), angle_);

    every_ = new QSpinBox;
    every_->setObjectName(QStringLiteral("every"));
    every_->setRange(1, std::max(1, rows));
    every_->setPrefix(QCoreApplication::translate("StarlightDialog", "入口の "));
    every_->setSuffix(QCoreApplication::translate("StarlightDialog", " 行ごとに 1 本"));
    every_->setValue(initial.every);
    form->addRow(QCoreApplication::translate("StarlightDialog", "光線(&R):"), every_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

StarlightInput StarlightDialog::Input() const { return {angle_->value(), every_->value()}; }
