#include "app/translations/Language.h"

#include <QCoreApplication>
#include <QTranslator>

bool UseLanguage(const QString& code)
{
    if (code == QLatin1String("ja"))
        return true;
    if (code != QLatin1String("en"))
        return false;
    // Kept for the program's lifetime: the application only borrows an installed translator.
    static QTranslator english;
    return english.load(QStringLiteral(":/i18n/photonwalk_en.qm")) && QCoreApplication::installTranslator(&english);
}
