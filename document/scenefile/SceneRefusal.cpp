// The refusal messages, one row per problem: what is wrong, then what is needed.
#include "document/scenefile/SceneRefusal.h"

#include "document/language/ChosenLanguage.h"

#include <array>

namespace {

struct Text {
    SceneProblem problem;
    const char* japanese; // UTF-8; %1 the scene's name, %2 and %3 the details (Qt's own
                          // reasons are English and appear in the English line only)
    const char* english;
};

constexpr std::array kTexts{
    Text{SceneProblem::Unreadable, "「%1」を読めません。読むことのできるファイルが必要です。",
         "Cannot read \"%1\" (%2). A file that can be read is needed."},
    Text{SceneProblem::NotAFile,
         "「%1」は通常のファイルではなく、%3です。1000 × 700 画素の画像ファイルが必要です。",
         "\"%1\" is not a regular file but %2. A picture file of 1000 × 700 pixels is needed."},
    Text{SceneProblem::NotAnImage,
         "「%1」はシーンとして読める画像ファイルではありません（SVG は読みません）。PNG・BMP・GIF・JPEG・PBM/PGM/PPM・XPM の、"
         "1000 × 700 画素の画像が必要です。",
         "\"%1\" is not an image file of a kind scenes are read from (SVG is not read). A picture of 1000 × 700 pixels, "
         "in PNG, BMP, GIF, JPEG, PBM/PGM/PPM or XPM, is needed."},
    Text{SceneProblem::Corrupt, "「%1」は壊れているか、途中で切れています。欠けていない画像ファイルが必要です。",
         "\"%1\" is corrupt or truncated (%2). A complete picture file is needed."},
    Text{SceneProblem::TooLarge,
         "「%1」は %2 × %3 画素あり、大きすぎて安全に読み込めません。1000 × 700 画素の画像が必要です。",
         "\"%1\" is %2 × %3 pixels, too large to decode safely. A picture of 1000 × 700 pixels is needed."},
    Text{SceneProblem::FileTooLarge,
         "「%1」は %2 MB あり、シーンの画像としては大きすぎます。%3 MB 以下の、1000 × 700 画素の画像が必要です。",
         "\"%1\" is %2 MB, too large for a scene picture. A picture of 1000 × 700 pixels, at most %3 MB, is needed."},
    Text{SceneProblem::WrongSize, "「%1」は %2 × %3 画素です。シーンには 1000 × 700 画素の画像が必要です。",
         "\"%1\" is %2 × %3 pixels. A scene must be exactly 1000 × 700 pixels."},
    Text{SceneProblem::BottomLeftNotFree,
         "「%1」の左下の画素 (0, 699) の青の値が %2 です。この画素の色が透明色になるので、空間（青の値 255）"
         "でなければなりません。",
         "The bottom-left pixel (0, 699) of \"%1\" has the blue value %2. It must be free space (blue 255), "
         "since its colour is the one shown as transparent."},
    Text{SceneProblem::CannotWrite,
         "「%1」に保存できません。書き込みのできるフォルダーとファイル名、ディスクの空きが必要です。元のファイルはそのままです。",
         "Cannot save \"%1\" (%2). A folder and file name that can be written, and room on the disk, are needed. "
         "Any existing file is unchanged."},
};

const Text& TextOf(SceneProblem problem)
{
    for (const Text& text : kTexts)
        if (text.problem == problem)
            return text;
    return kTexts.front();
}

// One pass, so that a name holding "%2" stays as it is.
QString Fill(const char* format, const QString& name, const QString& a, const QString& b)
{
    const QString text = QString::fromUtf8(format);
    const QString* details[] = {&name, &a, &b};
    QString filled;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int index = i + 1 < text.size() ? text[i + 1].digitValue() : -1;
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

QString SceneRefusal::Message() const { return InChosenLanguage(japanese, english, QStringLiteral("\n")); }

SceneRefusal Refuse(SceneProblem problem, const QString& name, const QString& a, const QString& b)
{
    const Text& text = TextOf(problem);
    return {problem, Fill(text.japanese, name, a, b), Fill(text.english, name, a, b)};
}
