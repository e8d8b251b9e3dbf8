#include "window/app/toolkit/FormatFloat.h"

#include <cmath>

QString FormatFloat(const QString&, double value)
{
    // Halves round away from zero, as the toolkit's formatting does.
    return QString::number(static_cast<qlonglong>(std::llround(value)));
}
