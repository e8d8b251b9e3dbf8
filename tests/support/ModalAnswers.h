// Answers Qt's own modal dialogs (a question box, a file dialog) as they come up, in order, as a
// user would; the boxes of the program's ShowMessage are answered by the form fixture instead.
#pragma once

#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

class ModalAnswers {
public:
    // Each answer takes the dialog that is up and returns false if it is not the one it expects.
    using Answer = std::function<bool(QWidget* dialog)>;
    ModalAnswers();
    ~ModalAnswers();

    void Then(Answer answer) { answers_.push_back(std::move(answer)); }
    // A question box's button, by its standard role (QMessageBox::StandardButton), text recorded.
    void ThenPress(int standardButton);
    // A file dialog: the file typed and accepted, or the dialog cancelled (empty path).
    void ThenChooseFile(const QString& path);

    // The texts of the question boxes answered.
    const std::vector<QString>& Questions() const { return questions_; }
    // Dialogs that came up with no answer left for them, or that the next answer did not expect.
    int Unexpected() const { return unexpected_; }
    bool AllAnswered() const { return answers_.empty(); }

private:
    void Look();

    QTimer timer_;
    std::deque<Answer> answers_;
    std::vector<QString> questions_;
    QWidget* last_ = nullptr;
    int unexpected_ = 0;
};
