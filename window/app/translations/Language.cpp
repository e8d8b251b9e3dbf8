#include "app/translations/Language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

// Kept for the program's lifetime: the application only borrows an installed translator.
QTranslator& English()
{
    static QTranslator english;
    return english;
}

} // namespace

bool UseLanguage(const QString& code)
{
    if (code == QLatin1String("ja")) {
        // Japanese is what the code says: English chosen before is taken away.
        QCoreApplication::removeTranslator(&English());
        return true;
    }
    if (code != QLatin1String("en"))
        return false;
    return English().load(QStringLiteral(":/i18n/photonwalk_en.qm")) && QCoreApplication::installTranslator(&English());
}
