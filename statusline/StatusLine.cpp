// The status line's widget over the counts.
#include "statusline/StatusLine.h"

#include "counts/CountedEyepiece.h"
#include "counts/CountsText.h"
#include "session/Session.h"

#include <QLabel>

StatusLine::StatusLine(QWidget& parent, Session& session)
    : QStatusBar(&parent), session_(session), label_(new QLabel(this))
{
    setSizeGripEnabled(false);
    // A permanent widget, so that the menu entries' hints do not replace the counts.
    addWidget(label_, 1);
    session.OnChange([this] { Update(); });
    Update();
}

QString StatusLine::Text() const { return label_->text(); }

void StatusLine::Update()
{
    const StepCounts counts = CountSteps(session_.Steps(), session_.Done(), CountedEyepiece());
    label_->setText(CountsText(counts, CountsLanguage::Japanese));
    const QString english = CountsText(counts, CountsLanguage::English);
    label_->setToolTip(english);
    setToolTip(english);
}
