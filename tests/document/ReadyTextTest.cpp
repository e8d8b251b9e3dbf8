// The texts written out ahead for saying without memory: whole while they fit, cut at a
// character's start when not; and, in a program built without the translation, Japanese once.
#include "document/language/ChosenLanguage.h"
#include "document/language/ReadyText.h"

#include <QString>
#include <gtest/gtest.h>

#include <string>

TEST(ReadyText, ATextTooLongIsCutAtACharactersStart)
{
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "光"; // three bytes each
    // 511 bytes and the end: 170 characters fill 510 of them; one byte before still fits, two do not.
    const struct {
        const char* before;
        qsizetype characters;
    } cases[] = {{"", 170}, {"a", 170}, {"ab", 169}};
    for (const auto& c : cases) {
        const ReadyText text("Test", many.c_str(), " ", c.before);
        EXPECT_EQ(QString::fromUtf8(text.Text()), QString::fromUtf8(c.before) + QString(c.characters, u'光')) << c.before;
    }
    const ReadyText fits("Test", "メモリが足りません。", " ", "photonwalk: ", "\n");
    EXPECT_STREQ(fits.Text(), "photonwalk: メモリが足りません。\n");
}

TEST(ReadyText, WithoutTheTranslationNothingChosenSaysTheJapaneseOnce)
{
    SetCurrentLanguage(ChosenLanguage::None);
    const ReadyText text("Test", "メモリが足りません。", " / ", "photonwalk: ", "\n");
    WriteReadyTextsAnew();
    EXPECT_STREQ(text.Text(), "photonwalk: メモリが足りません。\n");
    EXPECT_EQ(InChosenOrBoth("Test", "始点", u" / "), QStringLiteral("始点"));
    EXPECT_EQ(InChosenOrBoth(QStringLiteral("始点"), QStringLiteral("Start"), u" / "), QStringLiteral("始点 / Start"));
}
