// The language chosen for this run, kept where every layer that gives texts beside the installed translation can read it.
#include "document/language/ChosenLanguage.h"

#include <QTranslator>
#include <atomic>

namespace {

// Read by a study's worker threads as well: set once before them, at start-up.
std::atomic<ChosenLanguage> chosen{ChosenLanguage::None};

// Built into the program's resources by the translations' target.
const QString kEnglishFile = QStringLiteral(":/i18n/photonwalk_en.qm");

} // namespace

ChosenLanguage CurrentLanguage() { return chosen.load(); }

void SetCurrentLanguage(ChosenLanguage language) { chosen.store(language); }

QTranslator* EnglishTranslation()
{
    // Kept for the program's lifetime: the application only borrows an installed translator.
    static QTranslator english;
    static const bool loaded = english.load(kEnglishFile);
    return loaded ? &english : nullptr;
}

QString TranslatedInto(ChosenLanguage language, const char* context, const char* source)
{
    if (language == ChosenLanguage::English)
        if (const QTranslator* english = EnglishTranslation())
            if (QString text = english->translate(context, source); !text.isEmpty())
                return text;
    return QString::fromUtf8(source);
}

QString InChosenOrBoth(const char* context, const char* source, QStringView between)
{
    if (CurrentLanguage() != ChosenLanguage::None)
        return TranslatedInto(CurrentLanguage(), context, source);
    return InChosenOrBoth(QString::fromUtf8(source), TranslatedInto(ChosenLanguage::English, context, source), between);
}

QString InChosenOrBoth(const QString& japanese, const QString& english, QStringView between)
{
    switch (CurrentLanguage()) {
    case ChosenLanguage::Japanese: return japanese;
    case ChosenLanguage::English: return english;
    case ChosenLanguage::None: break;
    }
    // A program built without the translation has only the Japanese to say.
    if (english == japanese)
        return japanese;
    return japanese + between.toString() + english;
}
