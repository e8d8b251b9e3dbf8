// Reading and writing the acceptance value, and the warning for one that cannot be read.
#include "document/scenefile/AcceptanceText.h"

#include <QCoreApplication>
#include <QLocale>

std::optional<double> ParseAcceptance(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // Written as a negation so that NaN, which fails every comparison, is refused too; 0 is
    // refused and 90 accepted.
    if (!ok || !(value > 0 && value <= 90))
        return std::nullopt;
    return value;
}

QString AcceptanceText(double degrees) { return QString::number(degrees, 'g', QLocale::FloatingPointShortest); }

QString IgnoredAcceptance(const QString& sceneName, const QString& value)
{
    // One arg call fills all three places together, so a "%2" inside a scene's name stays as it
    // is.
    return QCoreApplication::translate("SceneMetadata",
                                       "「%1」の %2 の値「%3」は読めないため無視し、接眼部はどの向きの光も受けるものとします。"
                                       "0 より大きく 90 以下の角度（度）が必要です。")
        .arg(sceneName, QLatin1String(kAcceptanceKey), value);
}
