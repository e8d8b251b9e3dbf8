// The window's language: the one chosen for this run, or the one remembered from the language menu.
#pragma once

#include "document/language/Language.h"

#include <QString>

// The window's language at start-up: `chosenForThisRun` (--lang) if given, else the one remembered
// from the language menu, else nothing chosen.
void UseStartLanguage(const QString& chosenForThisRun);

// The language remembered for the next start ("" when none), and remembering one.
QString RememberedLanguage();
void RememberLanguage(const QString& code);
