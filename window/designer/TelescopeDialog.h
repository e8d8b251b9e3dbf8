// ファイル > 新しい望遠鏡…: the designer's fields, a small preview of the layout and the makers' figures,
// updated as the values change.
#pragma once

#include "document/designer/Designer.h"

#include <QDialog>
#include <map>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

class TelescopeDialog : public QDialog {
public:
    explicit TelescopeDialog(QWidget* parent);

    // The telescope the fields describe now, or none when they describe no telescope (see Problem()).
    const std::optional<DesignedTelescope>& Designed() const { return designed_; }
    // Why there is none, as shown under the preview; empty when there is one.
    QString Problem() const;
    // The field of a key of the designer's table (a line edit, a combo box or a check box).
    QWidget* Field(const char* key) const;
    QLabel& Preview() const { return *preview_; }
    QLabel& Figures() const { return *figures_; }
    // What the design should be told, one line a warning; empty for none. It can still be built.
    QLabel& Warnings() const { return *warnings_; }

private:
    void Update();
    // The design the fields give, or the first value that is not of its key's form.
    std::variant<TelescopeDesign, QString> FromFields() const;

    std::map<std::string, QWidget*> fields_;
    QLabel* preview_;
    QSize previewSize_;
    QLabel* figures_;
    QLabel* warnings_;
    QLabel* problem_;
    QDialogButtonBox* buttons_;
    std::optional<DesignedTelescope> designed_;
};

// The figures as the dialog shows them, each with its formula.
QString FiguresText(const DesignedTelescope& telescope);
// The design's warnings as the dialog shows them, one a line.
QString WarningsText(const DesignedTelescope& telescope);
