// Answering the real modal dialogs of a window test, one after another, by their kind.
#include "tests/support/ModalAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

ModalAnswers::ModalAnswers()
{
    // Each turn of whichever event loop runs, a dialog's own included: answered once it is up.
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
}

ModalAnswers::~ModalAnswers() { timer_.stop(); }

void ModalAnswers::Look()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible() || dialog == last_)
        return;
    if (answers_.empty() || !answers_.front()(dialog)) {
        ++unexpected_;
        // Closed so that a fault shows as a failed test, not as a test that never ends.
        dialog->close();
        if (auto* box = qobject_cast<QMessageBox*>(dialog); box && box->escapeButton())
            box->escapeButton()->click();
        return;
    }
    answers_.pop_front();
    last_ = dialog;
    // A dialog of the same address may come up later; only this showing is taken.
    QObject::connect(dialog, &QObject::destroyed, &timer_, [this] { last_ = nullptr; });
}

void ModalAnswers::ThenPress(int standardButton)
{
    Then([this, standardButton](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box || !box->button(static_cast<QMessageBox::StandardButton>(standardButton)))
            return false;
        questions_.push_back(box->text());
        box->button(static_cast<QMessageBox::StandardButton>(standardButton))->click();
        return true;
    });
}

void ModalAnswers::ThenChooseFile(const QString& path)
{
    Then([path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files)
            return false;
        if (path.isEmpty()) {
            files->reject();
            return true;
        }
        files->selectFile(path);
        static_cast<QDialog*>(files)->accept(); // the file dialog's own accept, as its Save button runs it
        return true;
    });
}
