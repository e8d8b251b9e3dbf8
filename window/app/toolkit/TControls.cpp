#include "window/app/toolkit/TControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <algorithm>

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

namespace {

// Where a widget paints nothing of its own over its children's background: inside a group box's
// frame and below its title, inside a frame's lines; nowhere for any other kind of widget.
std::optional<QRect> PlainInside(const QWidget& widget)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QStyle* style = box->style();
        const int line = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        QRect inside =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box).adjusted(line, line, -line, -line);
        const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box)
                                .united(style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, box));
        inside.setTop(std::max(inside.top(), title.bottom() + 1));
        return inside;
    }
    if (const auto* frame = qobject_cast<const QFrame*>(&widget); frame && frame->metaObject() == &QFrame::staticMetaObject)
        return frame->contentsRect();
    return std::nullopt;
}

// Whether `area` (in `widget`'s coordinates) is covered by a visible sibling lower in the stacking.
bool OverSibling(const QWidget& widget, const QRect& area)
{
    const QWidget* parent = widget.parentWidget();
    for (const QObject* child : parent->children()) {
        if (child == &widget)
            return false;
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (sibling && sibling->isVisibleTo(parent) && !sibling->isWindow() &&
            sibling->geometry().intersects(area.translated(widget.pos())))
            return true;
    }
    return false;
}

// Whether the widget's rectangle shows only the background of the nearest ancestor that fills its
// own, in the widget's own brush.
bool PlainBeneath(const QWidget& widget)
{
    const QBrush brush = widget.palette().brush(widget.backgroundRole());
    if (brush.style() != Qt::SolidPattern || !brush.isOpaque())
        return false;
    QRect area = widget.rect();
    for (const QWidget* at = &widget; at->parentWidget(); at = at->parentWidget()) {
        const QWidget& parent = *at->parentWidget();
        if (OverSibling(*at, area))
            return false;
        area.translate(at->pos());
        const std::optional<QRect> plain = PlainInside(parent);
        if (!plain || !plain->contains(area))
            return false;
        if (parent.autoFillBackground() || parent.isWindow())
            return parent.palette().brush(parent.backgroundRole()) == brush;
    }
    return false;
}

} // namespace

void TLabel::FollowBackground()
{
    const bool plain = PlainBeneath(*this);
    if (plain != autoFillBackground())
        setAutoFillBackground(plain);
    // A label above this one may now lie over its text.
    bool above = false;
    for (QObject* sibling : parent() ? parent()->children() : QObjectList()) {
        auto* label = dynamic_cast<TLabel*>(sibling);
        if (above && label && label->autoFillBackground() && !PlainBeneath(*label))
            label->setAutoFillBackground(false);
        above = above || sibling == this;
    }
}

void TLabel::moveEvent(QMoveEvent* event)
{
    QLabel::moveEvent(event);
    FollowBackground();
}

void TLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    FollowBackground();
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A group box's title, in the font it passes on, may have grown over the label.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::FontChange || event->type() == QEvent::ParentChange)
        FollowBackground();
}

void TLabel::SetCaption(const QString& caption)
{
    const QSize before = size();
    setText(caption);
    resize(sizeHint());
    // At once, as a hidden label hears of its new size only once shown; and only then, as most
    // new texts have the old one's size.
    if (size() != before)
        FollowBackground();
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
