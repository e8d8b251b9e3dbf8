// The status bar below the panel, saying after each step what it traced and how much reached the eyepiece.
#pragma once

#include <QStatusBar>

class Document;
class QLabel;
class Session;

class StatusLine : public QStatusBar {
public:
    // Follows the session's changes (presses, erases, undo, redo) from now on, counting the eyepiece
    // of the document's scene.
    StatusLine(QWidget& parent, Session& session, const Document& document);

    QString Text() const;

private:
    void Update();

    Session& session_;
    const Document& document_;
    QLabel* label_;
};
