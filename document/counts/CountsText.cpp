// The status line's sentences, their words translated in the context "Counts".
#include "document/counts/CountsText.h"

#include "document/language/ChosenLanguage.h"

#include <QStringList>

namespace {

// The words in the language asked for, which need not be the one installed: the tooltip's English
// beside the line's Japanese.
class Words {
public:
    // Any value other than English selects Japanese, so a language added to CountsLanguage would
    // need its own case here.
    explicit Words(CountsLanguage language)
        : language_(language == CountsLanguage::English ? ChosenLanguage::English : ChosenLanguage::Japanese)
    {
    }
    // `source` is the lookup key, so it has to be the exact text marked with QT_TRANSLATE_NOOP
    // under the same context, "Counts".
    QString operator()(const char* source) const { return TranslatedInto(language_, "Counts", source); }

private:
    ChosenLanguage language_;
};

// The picture's edges, in PictureEdge's order: top, bottom, left, right.
const char* const kEdges[] = {QT_TRANSLATE_NOOP("Counts", "上"), QT_TRANSLATE_NOOP("Counts", "下"),
                              QT_TRANSLATE_NOOP("Counts", "左"), QT_TRANSLATE_NOOP("Counts", "右")};

// Three significant digits: a flocked tube's scattered light is a few thousandths of a per cent.
QString Percent(double share) { return QString::number(share * 100, 'g', 3); }

// The share sentence: direct and scattered, and what the cone accepts where the scene names one.
QString ShareText(const StepCounts& counts, const Words& w)
{
    // The two-argument arg() fills both places in one pass, and a % with no digit after it stays
    // as a per cent sign. A scattered share of 0.000258 becomes 0.0258 here.
    QString text = w(QT_TRANSLATE_NOOP("Counts", "接眼部に届いた光 直接 %1 %・迷光 %2 %"))
                       .arg(Percent(counts.share->Direct()), Percent(counts.share->Scattered()));
    // CountSteps leaves `acceptance` false, so this part appears only when the caller has set it.
    // The figure is a part of the direct and scattered light together, not a third amount to add
    // to them.
    if (counts.acceptance)
        text += w(QT_TRANSLATE_NOOP("Counts", "・受光角内 %1 %")).arg(Percent(counts.share->Accepted()));
    return text;
}

QString Point(PixelPoint p) { return QStringLiteral("(%1,%2)").arg(p.x).arg(p.y); }

QString FateText(const RayFate& fate, const Words& w)
{
    switch (fate.kind) {
    // A ray that reached the eyepiece or a wall is shown with its end pixel, e.g. (600,476).
    case FateKind::Eyepiece: return w(QT_TRANSLATE_NOOP("Counts", "接眼部に到達")) + QLatin1Char(' ') + Point(fate.end);
    case FateKind::Absorbed: return w(QT_TRANSLATE_NOOP("Counts", "壁で吸収")) + QLatin1Char(' ') + Point(fate.end);
    case FateKind::LeftPicture:
        // kEdges holds source words, so the edge needs its own lookup before it goes between the
        // brackets.
        return w(QT_TRANSLATE_NOOP("Counts", "画面外へ")) + QStringLiteral(" (%1) ").arg(w(kEdges[static_cast<int>(fate.edge)])) +
               Point(fate.end);
    case FateKind::Abandoned:
        // An abandoned ray has no end worth showing, so the limit that stopped it takes the place
        // of the point.
        return fate.cap == MarchCap::Vertex ? w(QT_TRANSLATE_NOOP("Counts", "打ち切り（折れ点の上限）"))
                                            : w(QT_TRANSLATE_NOOP("Counts", "打ち切り（歩数の上限）"));
    }
    return {};
}

QString CountsList(const FateCounts& s, const Words& w)
{
    QStringList parts;
    // Zero counts are listed too, so the four numbers add up to the Total() printed before them.
    parts << w(QT_TRANSLATE_NOOP("Counts", "接眼部 ")) + QString::number(s.eyepiece)
          << w(QT_TRANSLATE_NOOP("Counts", "壁 ")) + QString::number(s.absorbed)
          << w(QT_TRANSLATE_NOOP("Counts", "画面外 ")) + QString::number(s.left)
          << w(QT_TRANSLATE_NOOP("Counts", "打ち切り ")) + QString::number(s.abandoned);
    return parts.join(w(QT_TRANSLATE_NOOP("Counts", "・")));
}

// A starlight: its angle and rows, its main rays, its fans, and the share of its light seen.
QString StarlightText(const StepCounts& counts, const Words& w, CountsPlace place)
{
    // Dereferenced without a check: call this only when `counts.starlight` is set.
    const StarlightInput& input = *counts.starlight;
    const QString rows =
        input.every == 1 ? w(QT_TRANSLATE_NOOP("Counts", "毎行")) : w(QT_TRANSLATE_NOOP("Counts", "%1 行ごと")).arg(input.every);
    // Up to 15 significant digits keep the angle as it was entered, without padding zeros: 12.5
    // stays 12.5.
    QString text = w(QT_TRANSLATE_NOOP("Counts", "星の光 %1°（%2）")).arg(QString::number(input.angleDeg, 'g', 15), rows);
    const QString separator = w(QT_TRANSLATE_NOOP("Counts", " ｜ "));
    // The line gives only how many main rays there were; the tooltip adds their fates.
    if (counts.mains) {
        text += separator + w(QT_TRANSLATE_NOOP("Counts", "主光線 %1 本")).arg(counts.mains->Total());
        if (place == CountsPlace::Tooltip)
            text += QStringLiteral(": ") + CountsList(*counts.mains, w);
    }
    if (counts.secondary && place == CountsPlace::Tooltip)
        text += separator + w(QT_TRANSLATE_NOOP("Counts", "散乱")) + QLatin1Char(' ') +
                w(QT_TRANSLATE_NOOP("Counts", "%1 本")).arg(counts.secondary->Total()) + QStringLiteral(": ") +
                CountsList(*counts.secondary, w);
    if (counts.share)
        text += separator + ShareText(counts, w);
    return text;
}

} // namespace

// The cases are tried in order: no step, erase, starlight, nothing traced, press. Every text but
// the one for no step ends with the total since the erase.
QString CountsText(const StepCounts& counts, CountsLanguage language, CountsPlace place)
{
    const Words w(language);
    if (!counts.step)
        return w(QT_TRANSLATE_NOOP("Counts", "まだ光線はありません"));
    const QString separator = w(QT_TRANSLATE_NOOP("Counts", " ｜ "));
    const QString total = w(QT_TRANSLATE_NOOP("Counts", "消去後の合計: 接眼部 %1 / %2 本"))
                              .arg(counts.sinceErase.eyepiece)
                              .arg(counts.sinceErase.Total());
    if (counts.step->kind == StepKind::Erase)
        return w(QT_TRANSLATE_NOOP("Counts", "消去しました")) + separator + total;
    if (counts.starlight)
        return StarlightText(counts, w, place) + separator + total;
    // Reached by a scene step that traced nothing again; the total still follows, unlike before
    // the first step.
    if (!counts.press)
        return w(QT_TRANSLATE_NOOP("Counts", "まだ光線はありません")) + separator + total;
    const PressInput& press = *counts.press;
    // Without a main ray, a press that set the start point shows where it was made, and any other
    // press says that there was no main ray.
    QString text = counts.main                      ? w(QT_TRANSLATE_NOOP("Counts", "主光線: ")) + FateText(*counts.main, w)
                   : press.role == MouseRole::Start ? w(QT_TRANSLATE_NOOP("Counts", "始点 ")) + Point({press.x, press.y})
                                                    : w(QT_TRANSLATE_NOOP("Counts", "主光線なし"));
    const QString share = counts.share ? ShareText(counts, w) : QString();
    if (counts.secondary) {
        const FateCounts& s = *counts.secondary;
        // On the line the share replaces the counts after the colon; in the tooltip, or without a
        // share, the counts stay.
        const QString list = place == CountsPlace::Line && counts.share ? share : CountsList(s, w);
        const QString kind =
            press.kind == RayKind::Parallel ? w(QT_TRANSLATE_NOOP("Counts", "平行線")) : w(QT_TRANSLATE_NOOP("Counts", "散乱"));
        text += separator + kind + QLatin1Char(' ') + w(QT_TRANSLATE_NOOP("Counts", "%1 本")).arg(s.Total()) +
                QStringLiteral(": ") + list;
        // The tooltip's list took the counts, so the share follows as a part of its own. On the
        // line it is already in the list's place, and adding it here would print it twice.
        if (place == CountsPlace::Tooltip && counts.share)
            text += separator + share;
    } else if (counts.share) {
        // A main ray with no fan or beam has no list to carry its share, so it stands alone.
        text += separator + share;
    }
    return text + separator + total;
}

QString PreviewText(const FateCounts& counts, CountsLanguage language)
{
    const Words w(language);
    return w(QT_TRANSLATE_NOOP("Counts", "プレビュー: 接眼部 %1 / %2")).arg(counts.eyepiece).arg(counts.Total());
}
