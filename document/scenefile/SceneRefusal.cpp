// The refusal messages, one row per problem: what is wrong, then what is needed.
#include "document/scenefile/SceneRefusal.h"

#include "document/language/ChosenLanguage.h"

#include <QtGlobal>
#include <array>

namespace {

// Holds the user's message for each way a scene file can be refused and fills in its details.
// Refuse picks the row through TextOf, then fills the Japanese text and its English translation
// separately through Fill. Both are stored in the SceneRefusal, and Message decides on the
// language only when it is called.
struct Text {
    SceneProblem problem;
    const char* japanese; // UTF-8; %1 the scene's name, %2 and %3 the details (Qt's own
                          // reasons are English and appear in its English only)
};

// Rows are found by their problem, so their order is free except for the first, which TextOf falls
// back on. The Japanese text is also the key of its translation: changing it here without updating
// the translation loses the English.
constexpr std::array kTexts{
    Text{SceneProblem::Unreadable, QT_TRANSLATE_NOOP("SceneRefusal", "「%1」を読めません。読むことのできるファイルが必要です。")},
    Text{SceneProblem::NotAFile,
         QT_TRANSLATE_NOOP("SceneRefusal", "「%1」は通常のファイルではなく、%3です。1000 × 700 画素の画像ファイルが必要です。")},
    Text{SceneProblem::NotAnImage,
         QT_TRANSLATE_NOOP("SceneRefusal", "「%1」はシーンとして読める画像ファイルではありません（SVG は読みません）。"
                                           "PNG・BMP・GIF・JPEG・PBM/PGM/PPM・XPM の、1000 × 700 画素の画像が必要です。")},
    Text{SceneProblem::Corrupt,
         QT_TRANSLATE_NOOP("SceneRefusal", "「%1」は壊れているか、途中で切れています。欠けていない画像ファイルが必要です。")},
    Text{SceneProblem::TooLarge,
         QT_TRANSLATE_NOOP("SceneRefusal",
                           "「%1」は %2 × %3 画素あり、大きすぎて安全に読み込めません。1000 × 700 画素の画像が必要です。")},
    Text{SceneProblem::FileTooLarge,
         QT_TRANSLATE_NOOP("SceneRefusal", "「%1」は %2 MB あり、シーンの画像としては大きすぎます。"
                                           "%3 MB 以下の、1000 × 700 画素の画像が必要です。")},
    Text{SceneProblem::WrongSize,
         QT_TRANSLATE_NOOP("SceneRefusal", "「%1」は %2 × %3 画素です。シーンには 1000 × 700 画素の画像が必要です。")},
    Text{SceneProblem::BottomLeftNotFree,
         QT_TRANSLATE_NOOP("SceneRefusal", "「%1」の左下の画素 (0, 699) の青の値が %2 です。"
                                           "この画素の色が透明色になるので、空間（青の値 255）でなければなりません。")},
    Text{SceneProblem::CannotWrite,
         QT_TRANSLATE_NOOP("SceneRefusal", "「%1」に保存できません。書き込みのできるフォルダーとファイル名、ディスクの空きが必要です。"
                                           "元のファイルはそのままです。")},
};

// A problem without a row gets the first row's text, so a new SceneProblem needs its own row here;
// nothing at compile time demands it.
const Text& TextOf(SceneProblem problem)
{
    for (const Text& text : kTexts)
        if (text.problem == problem)
            return text;
    return kTexts.front();
}

// One pass, so that a name holding "%2" stays as it is.
QString Fill(const QString& text, const QString& name, const QString& a, const QString& b)
{
    // In placeholder order: %1 is the name, %2 is `a`, %3 is `b`.
    const QString* details[] = {&name, &a, &b};
    QString filled;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The last character has no successor and gets -1, so a closing "%" is copied as it
        // stands.
        const int index = i + 1 < text.size() ? text[i + 1].digitValue() : -1;
        // With `a` "800" and `b` "600", "%2 × %3" becomes "800 × 600". Other marks, such as "%4",
        // are copied unchanged.
        if (text[i] == u'%' && index >= 1 && index <= 3) {
            filled += *details[index - 1];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

} // namespace

QString SceneRefusal::Message() const { return InChosenOrBoth(japanese, english, u"\n"); }

SceneRefusal Refuse(SceneProblem problem, const QString& name, const QString& a, const QString& b)
{
    const Text& text = TextOf(problem);
    return {problem, Fill(QString::fromUtf8(text.japanese), name, a, b),
            Fill(TranslatedInto(ChosenLanguage::English, "SceneRefusal", text.japanese), name, a, b)};
}
