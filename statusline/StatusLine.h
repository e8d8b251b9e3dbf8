// The status bar below the panel, saying after each step what it traced and how much reached the eyepiece.
#pragma once

#include <QStatusBar>

class QLabel;
class Session;

class StatusLine : public QStatusBar {
public:
    // Follows the session's changes (presses, erases, undo, redo) from now on.
    StatusLine(QWidget& parent, Session& session);

    QString Text() const;

private:
    void Update();

    Session& session_;
    QLabel* label_;
};
