/*
 * Shows the program's modal boxes, each behind a replaceable function. Every entry point first
 * looks for an installed answerer and, if there is one, hands it the texts and builds no widget.
 * Otherwise it runs a box and returns when that is closed. Plain messages and errors share
 * ShowBox, while long texts get a scrolling dialog sized here.
 */
#include "window/app/toolkit/MessageBox.h"

#include "window/app/toolkit/TApplication.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A local static exists from its first use, so an answerer can be set at any time, even during
// static initialisation.
BoxAnswerer& Answerer()
{
    static BoxAnswerer answerer;
    return answerer;
}

QuestionAnswerer& QuestionSeam()
{
    static QuestionAnswerer answerer;
    return answerer;
}

void ShowBox(BoxKind kind, const QString& text)
{
    // Boxes may be needed before the application object exists or after it is gone; the caption is
    // then empty.
    const QString caption = Application ? Application->Title : QString();
    if (Answerer())
        return Answerer()(kind, caption, text);
    QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                    QMessageBox::Ok);
    // Otherwise Qt would guess the format, and a text that looks like markup would be rendered as
    // such.
    box.setTextFormat(Qt::PlainText);
    // Shown first so that the size is final before centring it.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
    box.exec();
}

} // namespace

void ShowMessage(const QString& text) { ShowBox(BoxKind::Message, text); }

void ShowLongMessage(const QString& text)
{
    const QString caption = Application ? Application->Title : QString();
    if (Answerer())
        return Answerer()(BoxKind::Message, caption, text);
    QDialog box;
    box.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&box);
    auto* page = new QPlainTextEdit(text, &box);
    page->setReadOnly(true);
    page->setFrameShape(QFrame::NoFrame);
    page->viewport()->setBackgroundRole(QPalette::Window); // as a message box's text lies on its face
    layout->addWidget(page);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    // As large as the text asks, lines unbroken where they fit, and no larger than the screen's room.
    const QFontMetrics metrics = page->fontMetrics();
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QRect room = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // One more than the line feeds: "a\nb" has two lines, an empty text one.
    const int lines = static_cast<int>(text.count(u'\n')) + 1;
    const QSize wanted(widest + 60, lines * metrics.lineSpacing() + buttons->sizeHint().height() + 60);
    // At most nine tenths of the room each way: the fallback of 1024 by 768 caps the box at 921 by
    // 691, and the page scrolls the rest.
    box.resize(wanted.boundedTo(QSize(room.width() * 9 / 10, room.height() * 9 / 10)));
    QRect frame(QPoint(), box.size());
    frame.moveCenter(room.center());
    box.move(frame.topLeft());
    // Keeps the keyboard on OK and not in the text page, so that a key press can dismiss the box.
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    box.exec();
}
void ShowErrorBox(const QString& text) { ShowBox(BoxKind::Error, text); }
void ShowWarning(QWidget* parent, const QString& caption, const QString& text)
{
    // The answerer is not told of the parent.
    if (Answerer())
        return Answerer()(BoxKind::Warning, caption, text);
    QMessageBox::warning(parent, caption, text);
}
// An empty function brings the real boxes back.
void SetBoxAnswerer(BoxAnswerer answerer) { Answerer() = std::move(answerer); }
void SetQuestionAnswerer(QuestionAnswerer answerer) { QuestionSeam() = std::move(answerer); }

bool AskQuestion(const QString& text, const QString& yes, const QString& no)
{
    if (QuestionSeam())
        return QuestionSeam()(text, yes, no);
    QMessageBox box(QMessageBox::Question, Application ? Application->Title : QString(), text);
    box.setTextFormat(Qt::PlainText);
    QPushButton* first = box.addButton(yes, QMessageBox::AcceptRole);
    box.addButton(no, QMessageBox::RejectRole);
    box.setDefaultButton(first);
    box.exec();
    // Dismissing the box without choosing counts as the second answer.
    return box.clickedButton() == first;
}
