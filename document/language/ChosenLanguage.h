// Which language the user chose for the program's texts, for the texts that carry both languages.
#pragma once

#include <QString>

// None: nothing chosen, and the texts read as they always have (Japanese, with an English line
// where they carry one). A chosen language gives only its own.
enum class ChosenLanguage { None, Japanese, English };

ChosenLanguage CurrentLanguage();
void SetCurrentLanguage(ChosenLanguage language);

// `japanese` and `english` joined by `between` when nothing is chosen, or the chosen one alone.
QString InChosenLanguage(const QString& japanese, const QString& english, const QString& between);
// The English when English is chosen, the Japanese otherwise: for texts that never gave both.
QString JapaneseUnlessEnglish(const QString& japanese, const QString& english);
// The same for texts kept as plain arrays, so that saying them needs no memory.
const char* InChosenLanguage(const char* both, const char* japanese, const char* english);
