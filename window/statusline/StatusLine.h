// The status bar below the panel, saying after each step what it traced and how much reached the eyepiece.
#pragma once

#include "document/counts/StepCounts.h"

#include <QStatusBar>
#include <optional>

class Document;
class QLabel;
class Session;

class StatusLine : public QStatusBar {
public:
    // Follows the session's changes (presses, erases, undo, redo) from now on, counting the eyepiece
    // of the document's scene.
    StatusLine(QWidget& parent, Session& session, const Document& document);

    QString Text() const;
    // The starlights the layer shows, each angle in its colour (rich text); empty with none.
    QString StarlightsText() const;
    // While the aim preview is shown its counts take the line; none: the last step's again.
    void SetPreview(const std::optional<FateCounts>& counts);

private:
    void Update();

    Session& session_;
    const Document& document_;
    QLabel* label_;
    QLabel* starlights_;
    std::optional<FateCounts> preview_;
};
