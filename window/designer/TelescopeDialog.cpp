// The designer's dialog: one field per key of the designer's table, so the command line and the
// dialog cannot drift apart; every change designs the telescope again.
#include "window/designer/TelescopeDialog.h"

#include "document/designer/DesignKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The shape is 10 : 7, which PreviewSizeOn keeps when it makes the preview narrower.
constexpr QSize kPreviewSize(500, 350);
// What the fields and the margins take beside the preview.
constexpr int kBesidePreview = 560;

// The preview as large as it is meant to be, or smaller so that the dialog fits the screen
// (a 1024 x 768 projector); never smaller than half.
QSize PreviewSizeOn(const QScreen* screen)
{
    // Without a screen there is no width to fit, so the full size stands.
    if (!screen)
        return kPreviewSize;
    const int room = screen->availableGeometry().width() - kBesidePreview;
    // With 1024 pixels available, 1024 - 560 leaves 464, and the preview becomes 464 x 324. With
    // 800 available only 240 are left, so the lower bound of 250 holds and gives 250 x 175.
    const int width = std::clamp(room, kPreviewSize.width() / 2, kPreviewSize.width());
    return {width, width * kPreviewSize.height() / kPreviewSize.width()};
}

QString Mm(double value) { return QString::number(value, 'f', 1); }

// Takes a share of one, not a percentage: 0.25 gives "25.0". The percent sign comes from the text
// around it.
QString Percent(double share) { return QString::number(100 * share, 'f', 1); }

// The default a key takes when its field is left empty, as the placeholder shows it.
QString DefaultText(const char* key, const ResolvedDesign& d)
{
    // The names must be spelt as in the designer's table, since DefaultText finds a value by
    // comparing them with the key.
    const std::pair<const char*, double> values[] = {{"tube", d.tube},
                                                     {"front", d.front},
                                                     {"focuser-diameter", d.focuserDiameter},
                                                     {"focuser-height", d.focuserHeight},
                                                     {"diagonal", d.diagonal},
                                                     {"field-stop", d.fieldStop},
                                                     {"dew-shield", d.dewShield}};
    for (const auto& [name, value] : values)
        if (qstrcmp(name, key) == 0)
            return QString::number(value, 'g', 6);
    // Keys without a number to fall back on, such as "aperture" and "focal-length", get an empty
    // placeholder.
    return {};
}

} // namespace

QString FiguresText(const DesignedTelescope& t)
{
    // Nothing is calculated from the formulas here: the values come ready from the design, and
    // this only rounds them and turns shares into percent and radians into degrees. A change to a
    // formula in a label therefore has to be matched where the figures are made.
    const DesignFigures& f = t.figures;
    QStringList lines;
    lines << QCoreApplication::translate("Designer", "口径比 N = f / D: F%1").arg(QString::number(f.focalRatio, 'f', 2));
    // Both limits are listed in the two indented lines that follow; this line gives the resulting
    // field and names which of them sets it.
    lines << (f.fieldLimitedBy == FieldLimit::Drawtube
                  ? QCoreApplication::translate("Designer", "完全照明視野（接眼筒で決まる）: %1 mm").arg(Mm(f.illuminatedField))
                  : QCoreApplication::translate("Designer", "完全照明視野（斜鏡で決まる）: %1 mm").arg(Mm(f.illuminatedField)));
    lines << QCoreApplication::translate("Designer", "　斜鏡が照らす (d·f − L·D) / (f − L): %1 mm").arg(Mm(f.diagonalField));
    lines << QCoreApplication::translate("Designer", "　接眼筒が通す (b·f − h·D) / (f − h): %1 mm").arg(Mm(f.drawtubeField));
    lines << QCoreApplication::translate("Designer", "斜鏡による遮蔽（直径比）d / D: %1 %").arg(Percent(f.obstructionByDiameter));
    lines << QCoreApplication::translate("Designer", "斜鏡による遮蔽（面積比）(d / D)²: %1 %").arg(Percent(f.obstructionByArea));
    lines << QCoreApplication::translate("Designer", "斜鏡から焦点まで L = 筒の内径 / 2 + 接眼部の高さ: %1 mm").arg(Mm(f.diagonalToFocus));
    lines << QCoreApplication::translate("Designer", "斜鏡のオフセット d / (4N): %1 mm").arg(QString::number(f.diagonalOffset, 'f', 2));
    lines << QCoreApplication::translate("Designer", "光軸上の波面誤差（最良像点、550 nm）:");
    lines << QCoreApplication::translate("Designer", "　P-V D / (2048 N³): %1 λ、RMS P-V / 3.354: %2 λ")
                 .arg(QString::number(f.wavefrontPeakToValley, 'f', 3), QString::number(f.wavefrontRms, 'f', 3));
    lines << QCoreApplication::translate("Designer", "ストレール比 exp(−(2π·RMS)²): %1").arg(QString::number(f.strehl, 'f', 3));
    lines << QCoreApplication::translate("Designer", "接眼部が光を受ける半角 atan((D + F) / (2f)): %1°")
                 .arg(QString::number(f.acceptance * 180 / M_PI, 'f', 2));
    lines << QCoreApplication::translate("Designer", "縮尺: %1 px/mm").arg(QString::number(t.layout.scale, 'f', 3));
    return lines.join(u'\n');
}

QString WarningsText(const DesignedTelescope& t)
{
    QStringList lines;
    for (const DesignWarning& w : t.warnings)
        lines << w.text;
    return lines.join(u'\n');
}

// Makes one row per table key, then the preview and text labels, then the buttons. Update()
// touches all of these, so no signal may reach it before the last of them exists.
TelescopeDialog::TelescopeDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("Designer", "新しい望遠鏡"));
    auto* form = new QFormLayout;
    for (const DesignKey& key : DesignKeys()) {
        QWidget* field = nullptr;
        const QString label = QCoreApplication::translate("Designer", key.label);
        if (qstrcmp(key.key, "primary") == 0) {
            auto* box = new QComboBox;
            // The item's data, not its translated text, is what FromFields passes to the key, so
            // the choice reads the same in any language.
            box->addItem(QCoreApplication::translate("Designer", "放物面"), QStringLiteral("paraboloid"));
            box->addItem(QCoreApplication::translate("Designer", "球面"), QStringLiteral("sphere"));
            // Connected after the items are added: the first addItem moves the index from -1 to 0,
            // and Update() would then run before the labels and buttons are made.
            connect(box, &QComboBox::currentIndexChanged, this, [this] { Update(); });
            field = box;
            form->addRow(label, box);
        } else if (qstrcmp(key.key, "diagonal-offset") == 0) {
            auto* box = new QCheckBox;
            // Set before the connection for the same reason: the toggle must not call Update()
            // yet.
            box->setChecked(true);
            connect(box, &QCheckBox::toggled, this, [this] { Update(); });
            field = box;
            form->addRow(label, box);
        } else {
            auto* edit = new QLineEdit;
            connect(edit, &QLineEdit::textChanged, this, [this] { Update(); });
            field = edit;
            form->addRow(QStringLiteral("%1 (%2)").arg(label, QString::fromUtf8(key.form)), edit);
        }
        field->setObjectName(QLatin1String(key.key));
        // Field() looks widgets up here by key. The layouts make them children of the dialog,
        // which deletes them, so the map owns nothing.
        fields_[key.key] = field;
    }

    preview_ = new QLabel;
    // The dialog has not been placed yet, so the parent's screen is the better sign of where it
    // will open.
    previewSize_ = PreviewSizeOn(parent ? parent->screen() : screen());
    preview_->setFixedSize(previewSize_);
    preview_->setFrameShape(QFrame::Box);
    figures_ = new QLabel;
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    warnings_ = new QLabel;
    warnings_->setWordWrap(true);
    warnings_->setStyleSheet(QStringLiteral("color: #9a5a00"));
    problem_ = new QLabel;
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons_->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("Designer", "作る"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("Designer", "キャンセル"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(preview_);
    right->addWidget(figures_);
    right->addWidget(warnings_);
    right->addWidget(problem_);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(form);
    columns->addLayout(right);
    auto* all = new QVBoxLayout(this);
    all->addLayout(columns);
    all->addWidget(buttons_);
    // A telescope to start from: a common 150 mm f/5.
    static_cast<QLineEdit*>(Field("aperture"))->setText(QStringLiteral("150"));
    // Setting a text runs Update() through textChanged, which is why the starting values come
    // after all the widgets. With the aperture alone, Update() reports the focal length as
    // missing; this second value completes the pair.
    static_cast<QLineEdit*>(Field("focal-length"))->setText(QStringLiteral("750"));
    Update();
}

QWidget* TelescopeDialog::Field(const char* key) const
{
    const auto found = fields_.find(key);
    // Null for a key outside the table; callers that cast the result and use it at once must pass
    // a key that has a row.
    return found == fields_.end() ? nullptr : found->second;
}

QString TelescopeDialog::Problem() const { return problem_->text(); }

std::variant<TelescopeDesign, QString> TelescopeDialog::FromFields() const
{
    // Goes through the keys in table order and stops at the first bad value, so one problem is
    // shown at a time.
    TelescopeDesign design;
    for (const DesignKey& key : DesignKeys()) {
        QString value;
        if (const auto* box = qobject_cast<const QComboBox*>(Field(key.key)))
            value = box->currentData().toString();
        else if (const auto* check = qobject_cast<const QCheckBox*>(Field(key.key)))
            value = QLatin1String(check->isChecked() ? "on" : "off");
        else
            value = static_cast<const QLineEdit*>(Field(key.key))->text().trimmed();
        // The text was trimmed, so spaces alone count as empty. Only the aperture and the focal
        // length are required; any other empty key is left unset in the design, and ResolveDesign
        // supplies the value shown as its placeholder.
        if (value.isEmpty()) {
            if (qstrcmp(key.key, "aperture") == 0 || qstrcmp(key.key, "focal-length") == 0)
                return QCoreApplication::translate("Designer", "%1 を入れてください。").arg(QCoreApplication::translate("Designer", key.label));
            continue;
        }
        // The key's own apply reads the value and stores it in the design; a returned text means
        // it was refused, and the field's label is put before it.
        if (auto error = key.apply(design, value))
            return QCoreApplication::translate("Designer", key.label) + QStringLiteral(": ") + *error;
    }
    return design;
}

void TelescopeDialog::Update()
{
    // Dropped first, so that a failure on either path below leaves no telescope from earlier
    // values behind Designed().
    designed_.reset();
    const auto design = FromFields();
    QString problem;
    if (const QString* error = std::get_if<QString>(&design)) {
        problem = *error;
    } else {
        // Values that are each well formed can still be refused together; that refusal is shown in
        // the same place as a field's error.
        auto designed = DesignTelescope(std::get<TelescopeDesign>(design));
        if (const QString* refusal = std::get_if<QString>(&designed))
            problem = *refusal;
        else
            designed_ = std::move(std::get<DesignedTelescope>(designed));
        // The defaults the empty fields stand for, of the values given so far.
        const ResolvedDesign resolved = ResolveDesign(std::get<TelescopeDesign>(design));
        // Done even when the design was refused, so the defaults still follow the values typed.
        // When a field could not be read this is not reached, and the earlier placeholders stay.
        // Changing a placeholder does not emit textChanged, so Update() is not called again from
        // here.
        for (const DesignKey& key : DesignKeys())
            if (auto* edit = qobject_cast<QLineEdit*>(Field(key.key)))
                edit->setPlaceholderText(DefaultText(key.key, resolved));
    }
    problem_->setText(problem);
    // OK can be pressed only while a telescope exists, so after an accepted dialog Designed()
    // holds one.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(designed_.has_value());
    if (designed_) {
        figures_->setText(FiguresText(*designed_));
        warnings_->setText(WarningsText(*designed_));
        preview_->setPixmap(QPixmap::fromImage(designed_->scene.picture.scaled(previewSize_, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } else {
        // Figures of the last good design must not stand beside a problem that belongs to other
        // values.
        figures_->clear();
        warnings_->clear();
        preview_->clear();
    }
    // A warning coming up would otherwise squeeze the lines over the preview.
    if (isVisible())
        resize(size().expandedTo(sizeHint()));
}
