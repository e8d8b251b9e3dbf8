// Which language the user chose for the program's texts, and those texts in a language other than
// the installed one: the status line's tooltip, and the texts that give both languages until one is chosen.
#pragma once

#include <QString>

class QTranslator;

// None: nothing chosen, and the texts read as they always have (Japanese, with an English line
// where they carry one). A chosen language gives only its own.
enum class ChosenLanguage { None, Japanese, English };

ChosenLanguage CurrentLanguage();
// Records the choice; the program sets its language with ChooseLanguage (ReadyText.h), which
// also writes the texts kept ready in it.
void SetCurrentLanguage(ChosenLanguage language);

// The program's English translation, loaded once; null where the program is built without it.
QTranslator* EnglishTranslation();

// `source` (the Japanese, as written in the code) of `context` in `language`: its English from the
// translation when English is asked for, the source otherwise.
QString TranslatedInto(ChosenLanguage language, const char* context, const char* source);
// `source` in the chosen language; with nothing chosen, the Japanese, then `between`, then its English.
QString InChosenOrBoth(const char* context, const char* source, QStringView between);
// The same for a text already filled in, in both languages.
QString InChosenOrBoth(const QString& japanese, const QString& english, QStringView between);
