// The one description of the window's font, for the form and for the pictures the command line draws.
#include "document/drawing/WindowFont.h"

#include <QStringList>

QFont WindowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(12);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
