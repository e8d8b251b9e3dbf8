// The plain controls of the window: panel, label, bitmap button, group box, radio button.
#pragma once

#include "window/app/toolkit/Events.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

class TPanel : public QFrame {
public:
    explicit TPanel(QWidget* parent);
};

// A line of plain text, with no frame or indent.
class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent);
    QString Caption() const { return text(); }
    // Replaces the text at once; the label takes the size of its new text.
    void SetCaption(const QString& caption);

    // The size QLabel gives plain text, measured once per text: QLabel measures it three times
    // (for its minimum size too), and the read-outs change text on every pointer move.
    QSize sizeHint() const override;

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Fills its own background where that shows exactly what lies beneath, so that a new text
    // repaints the label alone rather than the group box and panel under it as well.
    void FollowBackground();

    // What the size depends on, as last measured.
    struct Measured {
        QString text;
        QFont font;
        Qt::Alignment alignment;
        QMargins margins;
        int margin;
        QSize minimum;
        bool operator==(const Measured&) const = default;
    };
    mutable std::optional<Measured> measured_;
    mutable QSize size_;
};

class TBitBtn : public QPushButton {
public:
    explicit TBitBtn(QWidget* parent);
    TNotifyEvent OnClick;
};

class TGroupBox : public QGroupBox {
public:
    explicit TGroupBox(QWidget* parent);
};

// Radio buttons of one group box exclude each other.
class TRadioButton : public QRadioButton {
public:
    explicit TRadioButton(QWidget* parent);
    bool Checked() const { return isChecked(); }
    // Checking one unchecks the others of its group box; no handler of the program runs.
    void SetChecked(bool checked) { setChecked(checked); }

protected:
    // Arrow keys walk the group box's buttons in keyboard order, not by where they stand.
    void keyPressEvent(QKeyEvent* event) override;
};
