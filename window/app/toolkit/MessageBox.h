// Modal message boxes: OK only or a question of two answers, captioned with the application title.
#pragma once

#include <QString>
#include <functional>

enum class BoxKind { Message, Error, Warning };

class QWidget;

// Shows `text` (a line feed starts a new line) and returns once the user has dismissed it.
void ShowMessage(const QString& text);
// The same for a text that may be taller than the screen (the help at a large text size): it
// scrolls inside a box no larger than the screen leaves room for.
void ShowLongMessage(const QString& text);
// The exception box: the same, with the error icon.
void ShowErrorBox(const QString& text);
// A warning over `parent` with its own caption, as a tool window's failure shows.
void ShowWarning(QWidget* parent, const QString& caption, const QString& text);

// A question with two answers; true when the first, `yes`, is chosen.
bool AskQuestion(const QString& text, const QString& yes, const QString& no);

// Test seam: while set, a box is handed to this instead of being shown; returning answers it.
using BoxAnswerer = std::function<void(BoxKind kind, const QString& caption, const QString& text)>;
void SetBoxAnswerer(BoxAnswerer answerer);
// The same for questions: the answer returned is the one chosen.
using QuestionAnswerer = std::function<bool(const QString& text, const QString& yes, const QString& no)>;
void SetQuestionAnswerer(QuestionAnswerer answerer);
