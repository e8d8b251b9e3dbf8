// Installing the translations of the language chosen, ours and Qt's own.
#include "document/language/Language.h"

#include "document/language/ChosenLanguage.h"
#include "document/language/ReadyText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

QTranslator& QtsOwn()
{
    static QTranslator qt;
    return qt;
}

// Qt's texts in `code` from Debian's translations of Qt; without them Qt's dialogs stay English.
void UseQtsOwn(const QString& code)
{
    QCoreApplication::removeTranslator(&QtsOwn());
    if (QtsOwn().load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&QtsOwn());
}

} // namespace

bool KnownLanguage(const QString& code) { return code == QLatin1String("ja") || code == QLatin1String("en"); }

bool UseLanguage(const QString& code)
{
    if (code == QLatin1String("ja")) {
        // Japanese is what the code says: English chosen before is taken away.
        QCoreApplication::removeTranslator(EnglishTranslation());
        UseQtsOwn(code);
        ChooseLanguage(ChosenLanguage::Japanese);
        return true;
    }
    if (code != QLatin1String("en"))
        return false;
    if (!QCoreApplication::installTranslator(EnglishTranslation()))
        return false;
    UseQtsOwn(code);
    ChooseLanguage(ChosenLanguage::English);
    return true;
}

void UseDefaultLanguage()
{
    UseLanguage(QStringLiteral("ja"));
    ChooseLanguage(ChosenLanguage::None);
}

void UseLanguageBeforeApplication(const QString& code)
{
    ChooseLanguage(code == QLatin1String("ja") ? ChosenLanguage::Japanese : ChosenLanguage::None);
}

QString LanguageInUse() { return CurrentLanguage() == ChosenLanguage::English ? QStringLiteral("en") : QStringLiteral("ja"); }

QString TranslateInto(const QString& code, const char* context, const char* source)
{
    return TranslatedInto(code == QLatin1String("en") ? ChosenLanguage::English : ChosenLanguage::Japanese, context, source);
}
