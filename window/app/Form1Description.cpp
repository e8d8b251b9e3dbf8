/*
 * Holds the main window's layout as constant tables and turns them into live widgets. LoadForm1
 * sets up the form itself, then goes through the control rows: it creates each control under its
 * parent, stores it in the form member the row points to, has Configure apply the settings that
 * suit its type, and records it by name for later rows. A row must therefore come after its
 * parent's row, or the lookup throws. Stacking, widening of translated captions and keyboard order
 * need the finished controls, so they follow in passes of their own.
 */
#include "window/app/Form1Description.h"

#include "document/drawing/WindowFont.h"
#include "window/scene/Logo.h"
#include "window/scene/ScenePicture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <map>
#include <string>

// The client area matches Panel1: 700 rows of picture and a strip of 45 for the controls.
// Positions in the rows below count from the parent's corner, so RadioButton3 at 144 inside
// GroupBox1 at 80 stands at 224 in the panel.
const FormRow kForm1{"Photonwalk", 1000, 745, clBtnFace, &TForm1::FormClose};

// clang-format off
const std::array<ControlRow, 16> kForm1Controls{{
    {.member = &TForm1::Panel1,       .name = "Panel1",       .parent = nullptr,     .left = 0,   .top = 0,   .width = 1000, .height = 745, .caption = "",       .tabOrder = 0},
    {.member = &TForm1::Image1,       .name = "Image1",       .parent = "Panel1",    .left = 0,   .top = 0,   .width = 1000, .height = 700},
    {.member = &TForm1::BitBtn1,      .name = "BitBtn1",      .parent = "Panel1",    .left = 304, .top = 712, .width = 57,   .height = 25,  .caption = QT_TRANSLATE_NOOP("Form1", "消去"),    .tabOrder = 0, .onClick = &TForm1::BitBtn1Click},
    {.member = &TForm1::Image2,       .name = "Image2",       .parent = "Panel1",    .left = 0,   .top = 0,   .width = 1000, .height = 700, .transparent = true, .picture = &DrawTelescopeScene, .onMouseDown = &TForm1::Image2MouseDown, .onMouseMove = &TForm1::Image2MouseMove},
    {.member = &TForm1::Label3,       .name = "Label3",       .parent = "Panel1",    .left = 912, .top = 712, .width = 33,   .height = 12,  .caption = "Label3", .visible = false},
    {.member = &TForm1::GroupBox1,    .name = "GroupBox1",    .parent = "Panel1",    .left = 80,  .top = 704, .width = 209,  .height = 35,  .caption = QT_TRANSLATE_NOOP("Form1", "種類"),    .tabOrder = 1},
    {.member = &TForm1::RadioButton1, .name = "RadioButton1", .parent = "GroupBox1", .left = 16,  .top = 16,  .width = 57,   .height = 17,  .caption = QT_TRANSLATE_NOOP("Form1", "単線"),    .tabOrder = 0, .checked = true},
    {.member = &TForm1::RadioButton3, .name = "RadioButton3", .parent = "GroupBox1", .left = 144, .top = 16,  .width = 57,   .height = 17,  .caption = QT_TRANSLATE_NOOP("Form1", "平行線"),  .tabOrder = 1},
    {.member = &TForm1::RadioButton2, .name = "RadioButton2", .parent = "GroupBox1", .left = 80,  .top = 16,  .width = 49,   .height = 17,  .caption = QT_TRANSLATE_NOOP("Form1", "散乱"),    .tabOrder = 2},
    {.member = &TForm1::GroupBox2,    .name = "GroupBox2",    .parent = "Panel1",    .left = 608, .top = 704, .width = 209,  .height = 35,  .caption = QT_TRANSLATE_NOOP("Form1", "座標"),    .tabOrder = 2},
    {.member = &TForm1::Label1,       .name = "Label1",       .parent = "GroupBox2", .left = 17,  .top = 15,  .width = 32,   .height = 12,  .caption = QT_TRANSLATE_NOOP("Form1", "始点　")},
    {.member = &TForm1::Label2,       .name = "Label2",       .parent = "GroupBox2", .left = 105, .top = 15,  .width = 32,   .height = 12,  .caption = QT_TRANSLATE_NOOP("Form1", "終点　")},
    {.member = &TForm1::GroupBox3,    .name = "GroupBox3",    .parent = "Panel1",    .left = 368, .top = 704, .width = 233,  .height = 35,  .caption = QT_TRANSLATE_NOOP("Form1", "マウス"),  .tabOrder = 3},
    {.member = &TForm1::RadioButton4, .name = "RadioButton4", .parent = "GroupBox3", .left = 8,   .top = 16,  .width = 97,   .height = 12,  .caption = QT_TRANSLATE_NOOP("Form1", "始点をクリック"), .tabOrder = 0, .checked = true},
    {.member = &TForm1::RadioButton5, .name = "RadioButton5", .parent = "GroupBox3", .left = 120, .top = 16,  .width = 97,   .height = 12,  .caption = QT_TRANSLATE_NOOP("Form1", "終点をクリック"), .tabOrder = 1},
    {.member = &TForm1::Image3,       .name = "Image3",       .parent = "Panel1",    .left = 832, .top = 704, .width = 100,  .height = 35,  .picture = &DrawLogo},
}};
// clang-format on

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void LoadIconResource() { Q_INIT_RESOURCE(photonwalk_window_icon); }

namespace {

// A control's caption in the language in use.
QString Caption(const ControlRow& row)
{
    // A null or empty caption gives an empty string without asking the translator.
    return row.caption && *row.caption ? QCoreApplication::translate("Form1", row.caption) : QString();
}

// Picks its branch at compile time from the control's type, so row fields that the type does not
// use are ignored; a TPanel matches no branch and gets nothing set here, not even its caption.
template <class Control>
void Configure(TForm1& form, Control& control, const ControlRow& row)
{
    if constexpr (std::is_same_v<Control, TImage>) {
        control.Transparent = row.transparent;
        // Drawn before LoadForm1 gives the control its geometry, so a picture function cannot go
        // by the control's size.
        if (row.picture)
            row.picture(*control.Picture->Bitmap());
        // The member pointer is copied into the closure but the form is held by reference, so the
        // form must outlive any call of the handler. A row without a handler leaves the event as
        // it was.
        if (row.onMouseDown)
            control.OnMouseDown = [&form, handler = row.onMouseDown](TObject* sender, TMouseButton button,
                                                                      TShiftState shift, int x, int y) {
                (form.*handler)(sender, button, shift, x, y);
            };
        if (row.onMouseMove)
            control.OnMouseMove = [&form, handler = row.onMouseMove](TObject* sender, TShiftState shift, int x,
                                                                      int y) { (form.*handler)(sender, shift, x, y); };
    } else if constexpr (std::is_same_v<Control, TBitBtn>) {
        control.setText(Caption(row));
        if (row.onClick)
            control.OnClick = [&form, handler = row.onClick](TObject* sender) { (form.*handler)(sender); };
    } else if constexpr (std::is_same_v<Control, TLabel>) {
        control.setText(Caption(row));
    } else if constexpr (std::is_same_v<Control, TGroupBox>) {
        control.setTitle(Caption(row));
    } else if constexpr (std::is_same_v<Control, TRadioButton>) {
        control.setText(Caption(row));
        // Radio buttons with the same parent exclude one another, so a group box has room for one
        // checked row: RadioButton1 in GroupBox1, RadioButton4 in GroupBox3.
        control.setChecked(row.checked);
    }
}

// A translated caption may be longer than the Japanese the buttons were sized for: a button whose
// text would be cut grows by what it lacks, up to its right-hand neighbour or its parent's edge, and
// keeps its place.
void WidenToCaption(QAbstractButton& button)
{
    // The style is asked with the button's real state and text, since the space it leaves for the
    // text depends on the style in use.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const bool radio = qobject_cast<QRadioButton*>(&button) != nullptr;
    const QRect contents =
        button.style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, &button);
    // Only the part inside the frame, or beside the radio mark, can hold text, so the text is
    // measured against that and not against the whole width.
    const int lacking = button.fontMetrics().horizontalAdvance(button.text()) - contents.width();
    if (lacking <= 0 || !button.parentWidget())
        return;
    // Room runs from the button's left edge to the parent's right edge, then shrinks to the
    // nearest sibling that starts further right and shares at least one pixel row. Hidden siblings
    // count too. For BitBtn1 at 304, GroupBox3 at 368 leaves 64.
    int room = button.parentWidget()->width() - button.x();
    const QRect at = button.geometry();
    for (QObject* child : button.parentWidget()->children())
        if (auto* other = qobject_cast<QWidget*>(child); other && other != &button && other->x() > at.x() &&
                                                        other->geometry().top() <= at.bottom() && other->geometry().bottom() >= at.top())
            room = std::min(room, other->x() - at.x());
    // With a width of 57, 20 lacking and room for 64, the button becomes 64 wide and the text is
    // still cut by 13. The outer maximum keeps a button from shrinking when its room is less than
    // its present width.
    button.resize(std::max(button.width(), std::min(button.width() + lacking, room)), button.height());
}

// The desktop entry's icon at every size it is rendered in, built into the program.
QIcon ProgramIcon()
{
    // Must come before the search: icons linked in from a static library are not listed under
    // :/icons until their resource is registered.
    LoadIconResource();
    QIcon icon;
    // Each size lies in a subfolder under the same file name, hence the recursive search; if none
    // is found the icon stays null.
    QDirIterator sizes(QStringLiteral(":/icons"), {QStringLiteral("photonwalk.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (sizes.hasNext())
        icon.addFile(sizes.next());
    return icon;
}

} // namespace

void LoadForm1(TForm1& form)
{
    form.setObjectName(QStringLiteral("Form1"));
    form.SetCaption(QString::fromUtf8(kForm1.caption));
    form.setWindowIcon(ProgramIcon());
    // The window belongs to photonwalk.desktop: task bars group it there and show its name.
    QGuiApplication::setDesktopFileName(QStringLiteral("photonwalk"));
    form.SetClientSize(kForm1.clientWidth, kForm1.clientHeight);
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, ToQColor(kForm1.colour));
    palette.setColor(QPalette::Button, ToQColor(kForm1.colour));
    form.setPalette(palette);
    // Set before the controls are made, because WidenToCaption later measures captions in the font
    // the buttons inherit from the form.
    form.setFont(WindowFont());
    form.OnClose = [&form](TObject* sender, TCloseAction& action) { (form.*kForm1.onClose)(sender, action); };

    // Finds parents by row name. The inner `made` in the visitor below is the new control and
    // hides this map.
    std::map<std::string, QWidget*> made;
    // For each parent, its controls sorted by tabOrder; two rows with the same parent and number
    // would leave only the later one in the order.
    std::map<QWidget*, std::map<int, QWidget*>> keyboardOrder;
    std::vector<QWidget*> windowed; // buttons and group boxes lie above pictures and labels
    for (const ControlRow& row : kForm1Controls) {
        QWidget* parent = row.parent ? made.at(row.parent) : static_cast<QWidget*>(&form);
        // The alternative held by the row's member pointer decides the class to create:
        // &TForm1::Image1 yields a TImage*&, and stripping the reference and the pointer leaves
        // TImage.
        QWidget* control = std::visit(
            [&](auto slot) -> QWidget* {
                using Control = std::remove_pointer_t<std::remove_reference_t<decltype(form.*slot)>>;
                auto* made = new Control(parent);
                form.*slot = made;
                Configure(form, *made, row);
                if constexpr (std::is_same_v<Control, TBitBtn> || std::is_same_v<Control, TGroupBox>)
                    windowed.push_back(made);
                return made;
            },
            row.member);
        control->setObjectName(QString::fromLatin1(row.name));
        control->setGeometry(row.left, row.top, row.width, row.height);
        control->setVisible(row.visible);
        if (row.tabOrder >= 0)
            keyboardOrder[parent][row.tabOrder] = control;
        made[row.name] = control;
    }
    // A newer sibling lies above an older one, so this waits until all are made. Raising in row
    // order keeps the raised controls' order among themselves.
    for (QWidget* control : windowed)
        control->raise();
    // Runs after every geometry is set, since the room depends on neighbours and parents. A
    // caption equal to its source text is skipped, so the Japanese layout keeps the sizes in the
    // table.
    for (const ControlRow& row : kForm1Controls)
        if (row.caption && *row.caption && Caption(row) != QString::fromUtf8(row.caption))
            if (auto* button = qobject_cast<QAbstractButton*>(made.at(row.name)))
                WidenToCaption(*button);
    // Links neighbours within one parent only. In GroupBox1 this gives RadioButton1, RadioButton3,
    // RadioButton2, which follows tabOrder and not their left-to-right places.
    for (const auto& [parent, order] : keyboardOrder) {
        QWidget* previous = nullptr;
        for (const auto& [place, control] : order) {
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}
