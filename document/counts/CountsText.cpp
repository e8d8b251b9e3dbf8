// The status line's sentences, one table of words per language.
#include "document/counts/CountsText.h"

#include <QStringList>

namespace {

struct Words {
    const char* nothingYet;
    const char* erased;
    const char* main;
    const char* noMain;
    const char* startPoint;
    const char* eyepiece;
    const char* absorbed;
    const char* left;
    const char* edges[4]; // top, bottom, left, right
    const char* vertexCap;
    const char* stepCap;
    const char* scatter;
    const char* parallel;
    const char* rays; // "%1 rays"
    const char* countEyepiece;
    const char* countWall;
    const char* countLeft;
    const char* countAbandoned;
    const char* listSeparator;
    const char* partSeparator;
    const char* sinceErase; // %1 eyepiece, %2 total
    const char* preview;    // %1 eyepiece, %2 total
    const char* share;      // %1 direct, %2 scattered, in per cent
    const char* starlight;  // %1 the angle in degrees, %2 which rows
    const char* everyRow;
    const char* everyNthRow; // %1 n
    const char* mainRays;    // "%1 main rays"
    const char* accepted;    // %1 the share within the eyepiece's cone, in per cent
};

const Words kJapanese{
    "まだ光線はありません", "消去しました", "主光線: ", "主光線なし", "始点 ",
    "接眼部に到達", "壁で吸収", "画面外へ", {"上", "下", "左", "右"},
    "打ち切り（折れ点の上限）", "打ち切り（歩数の上限）",
    "散乱", "平行線", "%1 本",
    "接眼部 ", "壁 ", "画面外 ", "打ち切り ", "・", " ｜ ",
    "消去後の合計: 接眼部 %1 / %2 本",
    "プレビュー: 接眼部 %1 / %2",
    "接眼部に届いた光 直接 %1 %・迷光 %2 %",
    "星の光 %1°（%2）", "毎行", "%1 行ごと", "主光線 %1 本",
    "・受光角内 %1 %",
};

const Words kEnglish{
    "No rays yet", "Erased", "Main ray: ", "No main ray", "Start point ",
    "reached the eyepiece", "absorbed by a wall", "left the picture", {"top", "bottom", "left", "right"},
    "abandoned (vertex cap)", "abandoned (step cap)",
    "Scatter", "Parallel", "%1 rays",
    "eyepiece ", "wall ", "left the picture ", "abandoned ", ", ", " | ",
    "Since the last erase: eyepiece %1 / %2 rays",
    "Preview: eyepiece %1 / %2",
    "light reaching the eyepiece: direct %1 %, scattered %2 %",
    "Starlight at %1° (%2)", "every row", "every %1 rows", "%1 main rays",
    ", accepted %1 %",
};

QString U(const char* text) { return QString::fromUtf8(text); }

// Three significant digits: a flocked tube's scattered light is a few thousandths of a per cent.
QString Percent(double share) { return QString::number(share * 100, 'g', 3); }

// The share sentence: direct and scattered, and what the cone accepts where the scene names one.
QString ShareText(const StepCounts& counts, const Words& w)
{
    QString text = U(w.share).arg(Percent(counts.share->Direct()), Percent(counts.share->Scattered()));
    if (counts.acceptance)
        text += U(w.accepted).arg(Percent(counts.share->Accepted()));
    return text;
}

QString Point(PixelPoint p) { return QStringLiteral("(%1,%2)").arg(p.x).arg(p.y); }

QString FateText(const RayFate& fate, const Words& w)
{
    switch (fate.kind) {
    case FateKind::Eyepiece: return U(w.eyepiece) + QLatin1Char(' ') + Point(fate.end);
    case FateKind::Absorbed: return U(w.absorbed) + QLatin1Char(' ') + Point(fate.end);
    case FateKind::LeftPicture:
        return U(w.left) + QStringLiteral(" (%1) ").arg(U(w.edges[static_cast<int>(fate.edge)])) + Point(fate.end);
    case FateKind::Abandoned: return U(fate.cap == MarchCap::Vertex ? w.vertexCap : w.stepCap);
    }
    return {};
}

QString CountsList(const FateCounts& s, const Words& w)
{
    QStringList parts;
    parts << U(w.countEyepiece) + QString::number(s.eyepiece) << U(w.countWall) + QString::number(s.absorbed)
          << U(w.countLeft) + QString::number(s.left) << U(w.countAbandoned) + QString::number(s.abandoned);
    return parts.join(U(w.listSeparator));
}

// A starlight: its angle and rows, its main rays, its fans, and the share of its light seen.
QString StarlightText(const StepCounts& counts, const Words& w, CountsPlace place)
{
    const StarlightInput& input = *counts.starlight;
    const QString rows = input.every == 1 ? U(w.everyRow) : U(w.everyNthRow).arg(input.every);
    QString text = U(w.starlight).arg(QString::number(input.angleDeg, 'g', 15), rows);
    const QString separator = U(w.partSeparator);
    if (counts.mains) {
        text += separator + U(w.mainRays).arg(counts.mains->Total());
        if (place == CountsPlace::Tooltip)
            text += QStringLiteral(": ") + CountsList(*counts.mains, w);
    }
    if (counts.secondary && place == CountsPlace::Tooltip)
        text += separator + U(w.scatter) + QLatin1Char(' ') + U(w.rays).arg(counts.secondary->Total()) + QStringLiteral(": ") +
                CountsList(*counts.secondary, w);
    if (counts.share)
        text += separator + ShareText(counts, w);
    return text;
}

} // namespace

QString CountsText(const StepCounts& counts, CountsLanguage language, CountsPlace place)
{
    const Words& w = language == CountsLanguage::Japanese ? kJapanese : kEnglish;
    if (!counts.step)
        return U(w.nothingYet);
    const QString separator = U(w.partSeparator);
    const QString total = U(w.sinceErase).arg(counts.sinceErase.eyepiece).arg(counts.sinceErase.Total());
    if (counts.step->kind == StepKind::Erase)
        return U(w.erased) + separator + total;
    if (counts.starlight)
        return StarlightText(counts, w, place) + separator + total;
    if (!counts.press)
        return U(w.nothingYet) + separator + total;
    const PressInput& press = *counts.press;
    QString text = counts.main                      ? U(w.main) + FateText(*counts.main, w)
                   : press.role == MouseRole::Start ? U(w.startPoint) + Point({press.x, press.y})
                                                    : U(w.noMain);
    const QString share =
        counts.share ? ShareText(counts, w) : QString();
    if (counts.secondary) {
        const FateCounts& s = *counts.secondary;
        const QString list = place == CountsPlace::Line && counts.share ? share : CountsList(s, w);
        const char* kind = press.kind == RayKind::Parallel ? w.parallel : w.scatter;
        text += separator + U(kind) + QLatin1Char(' ') + U(w.rays).arg(s.Total()) + QStringLiteral(": ") + list;
        if (place == CountsPlace::Tooltip && counts.share)
            text += separator + share;
    } else if (counts.share) {
        text += separator + share;
    }
    return text + separator + total;
}

QString PreviewText(const FateCounts& counts, CountsLanguage language)
{
    const Words& w = language == CountsLanguage::Japanese ? kJapanese : kEnglish;
    return U(w.preview).arg(counts.eyepiece).arg(counts.Total());
}
