#include "app/toolkit/TControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QTextDocument>

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

QSize TLabel::sizeHint() const
{
    if (wordWrap() || textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text())))
        return QLabel::sizeHint();
    Measured now{text(), font(), alignment(), contentsMargins(), margin(), minimumSize()};
    if (measured_ != now) {
        // As QLabel measures one line of plain text: from its left, top corner, centring left out.
        const Qt::LayoutDirection direction = now.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        const int flags = (QStyle::visualAlignment(direction, now.alignment) | Qt::TextExpandTabs) &
                          ~(Qt::AlignVCenter | Qt::AlignHCenter);
        const QMargins& margins = now.margins;
        const QSize around(margins.left() + margins.right() + 2 * now.margin,
                           margins.top() + margins.bottom() + 2 * now.margin);
        const QRect line = fontMetrics().boundingRect(0, 0, 2000 - around.width(), 2000, flags, now.text);
        size_ = (line.size() + around).expandedTo(now.minimum);
        measured_ = std::move(now);
    }
    return size_;
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    resize(sizeHint());
}

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            OnClick(this);
    });
}

namespace {

// Qt's own "Windows" style draws the classic group box: the title in a gap of an etched frame
// whose top line runs through the title's middle. The default style puts the title above the
// frame, where the controls of a 35-pixel box would cross its top line.
QStyle* GroupBoxStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Windows"));
        if (style)
            style->setParent(qApp);
    }
    return style;
}

} // namespace

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent)
{
    if (QStyle* style = GroupBoxStyle())
        setStyle(style);
}

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {}

namespace {

// The next radio button of the same group box along the keyboard order, wrapping round; the
// button itself when it is the only one.
TRadioButton* NextInGroup(TRadioButton* from, bool forward)
{
    QWidget* at = from;
    do {
        at = forward ? at->nextInFocusChain() : at->previousInFocusChain();
        auto* button = dynamic_cast<TRadioButton*>(at);
        if (button && button != from && button->parentWidget() == from->parentWidget() && button->isEnabled() &&
            !button->isHidden())
            return button;
    } while (at != from);
    return from;
}

} // namespace

void TRadioButton::keyPressEvent(QKeyEvent* event)
{
    bool forward = false;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: forward = true; break;
    case Qt::Key_Left:
    case Qt::Key_Up: break;
    default: QRadioButton::keyPressEvent(event); return;
    }
    // Qt would move by where the buttons stand; here the arrows follow the keyboard order, as Tab
    // does between groups, and, as in Qt, check the button they land on.
    TRadioButton* next = NextInGroup(this, forward);
    if (next != this) {
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        next->click();
    }
    event->accept();
}
