// The language of the program's texts: Japanese as written in the code, or English from its translation.
#pragma once

#include <QString>

// Installs the translation for `code` ("ja" or "en") on the running application; Japanese needs
// none, and choosing it takes English away again. False for a code with no translation (the
// language stays as it was), or when the translation cannot be loaded.
bool UseLanguage(const QString& code);
