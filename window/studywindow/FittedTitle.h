// A chart's title broken into lines that fit its room, where one line would be cut short.
#pragma once

#include <QFont>
#include <QString>

// `text` in `font` as it fits `width` pixels: itself where one line holds it, else broken where Qt
// breaks text into lines (between words, between Japanese characters) and joined by <br> for the
// chart's rich text.
QString FittedTitle(const QString& text, const QFont& font, qreal width);
