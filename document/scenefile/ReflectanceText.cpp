// Reading and writing the reflectance value, and the warning for one that cannot be read.
#include "document/scenefile/ReflectanceText.h"

#include "kernel/scene/SceneReflectance.h"

#include <QCoreApplication>
#include <QLocale>

// Converts the wall reflectance between a double and its metadata text, independent of the user's
// locale, and words the warning that names the default used in place of an unreadable value.
std::optional<double> ParseReflectance(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // The range is tested in the negative so that NaN, which fails both comparisons, is rejected
    // too; 0 and 1 themselves pass.
    if (!ok || !(value >= 0 && value <= 1))
        return std::nullopt;
    return value;
}

QString ReflectanceText(double reflectance) { return QString::number(reflectance, 'g', QLocale::FloatingPointShortest); }

QString IgnoredReflectance(const QString& sceneName, const QString& value)
{
    return QCoreApplication::translate("SceneMetadata",
                                       "「%1」の %2 の値「%3」は読めないため無視し、壁の反射率は %4 とします。"
                                       "0 から 1 までの小数が必要です。")
        .arg(sceneName, QLatin1String(kReflectanceKey), value, ReflectanceText(kDefaultReflectance));
}
