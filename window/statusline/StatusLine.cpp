// The status line's widget over the counts.
#include "window/statusline/StatusLine.h"

#include "document/counts/CountsText.h"
#include "document/history/ShownStarlights.h"
#include "window/overlays/StarlightNames.h"
#include "document/model/Document.h"
#include "window/session/Session.h"

#include "document/language/ChosenLanguage.h"

#include <QLabel>
#include <optional>

namespace {

// The line's language; its tooltip says the same in English, unless Japanese was chosen.
CountsLanguage ShownLanguage()
{
    return CurrentLanguage() == ChosenLanguage::English ? CountsLanguage::English : CountsLanguage::Japanese;
}
CountsLanguage TipLanguage()
{
    return CurrentLanguage() == ChosenLanguage::Japanese ? CountsLanguage::Japanese : CountsLanguage::English;
}

// A line of text whose size does not follow its text. A QLabel's does: each press's new counts had
// the status bar laid out again, measuring the whole text first, which cost a tenth of a click.
class CountsLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return OneLine(); }
    QSize minimumSizeHint() const override { return OneLine(); }

private:
    // As high as a line of the counts in the label's font (their Japanese may come from a taller
    // fallback font, so it is measured in Japanese whatever the language), and no width of its own: the status bar gives it the window's.
    QSize OneLine() const
    {
        if (measuredFor_ != font()) {
            measuredFor_ = font();
            const QRect line = fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignTop,
                                                          QStringLiteral("消去後の合計: 接眼部 0 / 0 本"));
            const QMargins margins = contentsMargins();
            height_ = line.height() + margins.top() + margins.bottom() + 2 * margin();
        }
        return {0, height_};
    }

    mutable std::optional<QFont> measuredFor_;
    mutable int height_ = 0;
};

} // namespace

StatusLine::StatusLine(QWidget& parent, Session& session, const Document& document)
    : QStatusBar(&parent), session_(session), document_(document), label_(new CountsLabel(this)),
      starlights_(new QLabel(this))
{
    setSizeGripEnabled(false);
    // A permanent widget, so that the menu entries' hints do not replace the counts.
    addWidget(label_, 1);
    starlights_->setObjectName(QStringLiteral("starlightnames"));
    starlights_->setTextFormat(Qt::RichText);
    addPermanentWidget(starlights_);
    session.OnChange([this] { Update(); });
    Update();
}

QString StatusLine::Text() const { return label_->text(); }

QString StatusLine::StarlightsText() const { return starlights_->text(); }

void StatusLine::SetPreview(const std::optional<FateCounts>& counts)
{
    preview_ = counts;
    Update();
}

void StatusLine::Update()
{
    const QString starlights = StarlightNamesText(ShownStarlights(session_.Steps(), session_.Done()));
    starlights_->setText(starlights);
    starlights_->setVisible(!starlights.isEmpty());
    if (preview_) {
        label_->setText(PreviewText(*preview_, ShownLanguage()));
        const QString tip = PreviewText(*preview_, TipLanguage());
        label_->setToolTip(tip);
        setToolTip(tip);
        return;
    }
    StepCounts counts = CountSteps(session_.Steps(), session_.Done(), document_.Eyepiece());
    counts.acceptance = document_.SceneInUse().metadata.acceptanceDeg.has_value();
    QString line = CountsText(counts, ShownLanguage());
    QString tip = CountsText(counts, TipLanguage(), CountsPlace::Tooltip);
    // Said with the step that ran out, until the next change of the history.
    if (const std::size_t dropped = session_.DroppedSteps()) {
        const char* said = QT_TRANSLATE_NOOP("StatusLine", "メモリが足りないため、古い %1 手順の履歴を捨てました（元に戻せません） ｜ %2");
        const auto in = [said](CountsLanguage language) {
            return TranslatedInto(language == CountsLanguage::English ? ChosenLanguage::English : ChosenLanguage::Japanese,
                                  "StatusLine", said);
        };
        line = in(ShownLanguage()).arg(QString::number(dropped), line);
        tip = in(TipLanguage()).arg(QString::number(dropped), tip);
    }
    label_->setText(line);
    label_->setToolTip(tip);
    setToolTip(tip);
}
