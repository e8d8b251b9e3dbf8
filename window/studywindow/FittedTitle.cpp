// A chart's title broken into lines that fit its room, where one line would be cut short.
#include "window/studywindow/FittedTitle.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QTextLayout>

QString FittedTitle(const QString& text, const QFont& font, qreal width)
{
    if (QFontMetricsF(font).horizontalAdvance(text) <= width || width <= 0)
        return text;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed().toHtmlEscaped();
    }
    layout.endLayout();
    return lines.join(QStringLiteral("<br>"));
}
