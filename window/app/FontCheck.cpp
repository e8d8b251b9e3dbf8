// The Japanese font check: fontconfig's families that cover Japanese, each asked for the glyphs of a
// real label, since a family may claim the writing system and still miss kana or kanji.
#include "window/app/FontCheck.h"

#include "window/app/toolkit/MessageBox.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QRawFont>
#include <algorithm>
#include <cstdio>

bool FamilyHasJapanese(const QString& family)
{
    static const QString label = QStringLiteral("始点をクリック");
    const QRawFont font = QRawFont::fromFont(QFont(family), QFontDatabase::Japanese);
    // The raw font is the one the family resolves to; a stand-in of another family does not count.
    return font.isValid() && font.familyName() == family &&
           std::all_of(label.begin(), label.end(), [&font](QChar c) { return font.supportsCharacter(c); });
}

QString JapaneseFamily()
{
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese))
        if (FamilyHasJapanese(family))
            return family;
    return {};
}

bool JapaneseFontAvailable() { return !JapaneseFamily().isEmpty(); }

bool WarnIfNoJapaneseFont(const std::function<bool()>& available)
{
    static bool warned = false;
    if (warned || available())
        return false;
    warned = true;
    // In both languages: without the font the Japanese half cannot be read.
    const QString text = QCoreApplication::translate(
        "FontCheck", "日本語のフォントが入っていないため、画面の文字が四角で表示されます。"
                     "パッケージ fonts-ipafont-gothic を入れてください（sudo apt install fonts-ipafont-gothic）。\n\n"
                     "No Japanese font is installed, so the window's texts show as boxes. "
                     "Install the package fonts-ipafont-gothic (sudo apt install fonts-ipafont-gothic).");
    std::fprintf(stderr, "photonwalk: %s\n", qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified()));
    std::fflush(stderr);
    ShowMessage(text);
    return true;
}
