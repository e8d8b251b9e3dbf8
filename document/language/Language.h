// Choosing the language of the program's texts, Qt Core alone: Japanese as written in the code, or English from its translation.
#pragma once

#include <QString>

// Installs the translation for `code` ("ja" or "en") on the running application, Qt's own texts
// (its dialogs' buttons and labels) in the same language, and records the choice; Japanese needs
// no translation of the program's own, and choosing it takes English away again. False for a code
// with no translation (the language stays as it was), or when the translation cannot be loaded.
bool UseLanguage(const QString& code);

// Nothing chosen: the texts as written, with Qt's own in Japanese too.
void UseDefaultLanguage();

// The language of the texts said before any application object exists, which can install no
// translation: "ja", or nothing chosen for any other code (English needs the application's).
void UseLanguageBeforeApplication(const QString& code);

// Whether `code` names a language the program speaks.
bool KnownLanguage(const QString& code);
// "en" when English is in use, "ja" otherwise.
QString LanguageInUse();

// `source` of `context` as it reads in the language `code`, whichever is in use.
QString TranslateInto(const QString& code, const char* context, const char* source);
