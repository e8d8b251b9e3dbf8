// Choosing an SVG text's family: Qt's SVG writer names the family asked for, which for a generic
// font is "Sans Serif", and splits a string at every glyph a fallback font draws.
#include "window/export/SvgTextFont.h"

#include "window/app/FontCheck.h"

#include <QFontInfo>

QFont SvgTextFont(const QFont& font)
{
    QFont whole = font;
    const QString resolved = QFontInfo(font).family();
    if (FamilyHasJapanese(resolved))
        whole.setFamily(resolved);
    else if (const QString japanese = JapaneseFamily(); !japanese.isEmpty())
        whole.setFamily(japanese);
    else
        whole.setFamily(resolved);
    return whole;
}
