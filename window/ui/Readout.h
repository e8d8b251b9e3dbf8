// The coordinate read-outs: prefix, x, ",", y, ")".
#pragma once

#include <QString>

inline const QString kStartPrefix = QStringLiteral("始点 (");
inline const QString kEndPrefix = QStringLiteral("終点 (");

QString Readout(const QString& prefix, double x, double y);
