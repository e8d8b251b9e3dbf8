/*
 * Formats both coordinates without decimals, so 12 and 7 append "12,7)" to the prefix.
 */
#include "window/ui/Readout.h"

#include "window/app/toolkit/FormatFloat.h"

QString Readout(const QString& prefix, double x, double y)
{
    return prefix + FormatFloat(QStringLiteral("0"), x) + QLatin1Char(',') + FormatFloat(QStringLiteral("0"), y) +
           QLatin1Char(')');
}
