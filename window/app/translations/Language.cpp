// The window's language at start-up and the one remembered for the next.
#include "window/app/translations/Language.h"

#include "window/app/settings/ProgramSettings.h"

namespace {

const QString kLanguageKey = QStringLiteral("view/language");

} // namespace

void UseStartLanguage(const QString& chosenForThisRun)
{
    const QString code = chosenForThisRun.isEmpty() ? RememberedLanguage() : chosenForThisRun;
    // A code given for this run that is unknown goes straight to the default language; the
    // remembered one is read only when nothing was given.
    if (!KnownLanguage(code) || !UseLanguage(code))
        UseDefaultLanguage();
}

QString RememberedLanguage()
{
    const QString code = ProgramSettings().value(kLanguageKey).toString();
    // RememberLanguage stores its code unchecked, so an unknown one is turned into none here.
    return KnownLanguage(code) ? code : QString();
}

void RememberLanguage(const QString& code) { ProgramSettings().setValue(kLanguageKey, code); }

