#include "window/app/toolkit/MessageBox.h"

#include "window/app/toolkit/TApplication.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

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
    const QString caption = Application ? Application->Title : QString();
    if (Answerer())
        return Answerer()(kind, caption, text);
    QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                    QMessageBox::Ok);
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
void ShowErrorBox(const QString& text) { ShowBox(BoxKind::Error, text); }
void ShowWarning(QWidget* parent, const QString& caption, const QString& text)
{
    if (Answerer())
        return Answerer()(BoxKind::Warning, caption, text);
    QMessageBox::warning(parent, caption, text);
}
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
    return box.clickedButton() == first;
}
