// Modal message boxes: OK only, captioned with the application title, centred on the screen.
#pragma once

#include <QString>
#include <functional>

enum class BoxKind { Message, Error, Warning };

class QWidget;

// Shows `text` (a line feed starts a new line) and returns once the user has dismissed it.
void ShowMessage(const QString& text);
// The exception box: the same, with the error icon.
void ShowErrorBox(const QString& text);
// A warning over `parent` with its own caption, as a tool window's failure shows.
void ShowWarning(QWidget* parent, const QString& caption, const QString& text);

// Test seam: while set, a box is handed to this instead of being shown; returning answers it.
using BoxAnswerer = std::function<void(BoxKind kind, const QString& caption, const QString& text)>;
void SetBoxAnswerer(BoxAnswerer answerer);
