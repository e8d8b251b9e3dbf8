#include "window/app/translations/Language.h"

#include "window/app/settings/ProgramSettings.h"
#include "document/language/ChosenLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const QString kLanguageKey = QStringLiteral("view/language");
const QString kEnglishFile = QStringLiteral(":/i18n/photonwalk_en.qm");

// Kept for the program's lifetime: the application only borrows an installed translator.
QTranslator& English()
{
    static QTranslator english;
    return english;
}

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
        QCoreApplication::removeTranslator(&English());
        UseQtsOwn(code);
        SetCurrentLanguage(ChosenLanguage::Japanese);
        return true;
    }
    if (code != QLatin1String("en"))
        return false;
    if (!English().load(kEnglishFile) || !QCoreApplication::installTranslator(&English()))
        return false;
    UseQtsOwn(code);
    SetCurrentLanguage(ChosenLanguage::English);
    return true;
}

void UseDefaultLanguage()
{
    UseLanguage(QStringLiteral("ja"));
    SetCurrentLanguage(ChosenLanguage::None);
}

void UseStartLanguage(const QString& chosenForThisRun)
{
    const QString code = chosenForThisRun.isEmpty() ? RememberedLanguage() : chosenForThisRun;
    if (!KnownLanguage(code) || !UseLanguage(code))
        UseDefaultLanguage();
}

QString LanguageInUse() { return CurrentLanguage() == ChosenLanguage::English ? QStringLiteral("en") : QStringLiteral("ja"); }

QString RememberedLanguage()
{
    const QString code = ProgramSettings().value(kLanguageKey).toString();
    return KnownLanguage(code) ? code : QString();
}

void RememberLanguage(const QString& code) { ProgramSettings().setValue(kLanguageKey, code); }

QString TranslateInto(const QString& code, const char* context, const char* source)
{
    if (code == QLatin1String("en")) {
        QTranslator english;
        if (english.load(kEnglishFile))
            if (const QString text = english.translate(context, source); !text.isEmpty())
                return text;
    }
    return QString::fromUtf8(source);
}
