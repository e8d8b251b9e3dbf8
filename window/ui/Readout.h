// The coordinate read-outs: prefix, x, ",", y, ")".
#pragma once

#include <QCoreApplication>
#include <QString>

// A prefix read in the language in use each time it is shown.
struct ReadoutPrefix {
    const char* text;
    operator QString() const { return QCoreApplication::translate("Form1", text); }
};

inline constexpr ReadoutPrefix kStartPrefix{QT_TRANSLATE_NOOP("Form1", "始点 (")};
inline constexpr ReadoutPrefix kEndPrefix{QT_TRANSLATE_NOOP("Form1", "終点 (")};

QString Readout(const QString& prefix, double x, double y);
