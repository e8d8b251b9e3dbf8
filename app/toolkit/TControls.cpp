/*
 * Thin Qt widgets that set a raised frame, fit a label to its text and pass clicks on to OnClick.
 */
#include "app/toolkit/TControls.h"

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    // setText alone leaves the widget's current size as it was.
    resize(sizeHint());
}

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            OnClick(this);
    });
}

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {}
