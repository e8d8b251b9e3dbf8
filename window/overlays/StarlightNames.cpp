// Rich text of the shown starlights' angles in the palette's colours.
#include "window/overlays/StarlightNames.h"

#include "document/drawing/StarlightPalette.h"

#include <QColor>
#include <QCoreApplication>
#include <QStringList>

// Writes a starlight's angle with up to 15 significant digits and no trailing zeros, so 2.0 reads
// 2° and 0.1 reads 0.1°; StarlightNamesText wraps the same text in its starlight's colour.
QString StarlightAngleText(const StarlightInput& starlight)
{
    return QCoreApplication::translate("StarlightNames", "%1°").arg(QString::number(starlight.angleDeg, 'g', 15));
}

QString StarlightNamesText(const std::vector<StarlightInput>& shown)
{
    if (shown.empty())
        return {};
    QStringList angles;
    // Both arguments go in with one arg call, so nothing inside the angle's text is taken for a
    // placeholder.
    for (const StarlightInput& starlight : shown)
        angles << QStringLiteral("<b style=\"color:%1\">%2</b>")
                      .arg(QColor::fromRgb(StarlightColoursOf(starlight.order).main).name(), StarlightAngleText(starlight).toHtmlEscaped());
    return QCoreApplication::translate("StarlightNames", "星の光 %1").arg(angles.join(QLatin1Char(' ')));
}
