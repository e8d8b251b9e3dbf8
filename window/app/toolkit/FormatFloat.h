// Number formatting with a picture pattern; the program uses only "0".
#pragma once

#include <QString>

// With "0": the value rounded to a whole number, a leading "-" when negative, no grouping.
// Other patterns are not supported and give the same result.
QString FormatFloat(const QString& format, double value);
