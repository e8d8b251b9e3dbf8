// The language chosen for this run, kept where every layer that gives both languages can read it.
#include "document/language/ChosenLanguage.h"

#include <atomic>

namespace {

// Read by a study's worker threads as well: set once before them, at start-up.
std::atomic<ChosenLanguage> chosen{ChosenLanguage::None};

} // namespace

ChosenLanguage CurrentLanguage() { return chosen.load(); }
void SetCurrentLanguage(ChosenLanguage language) { chosen.store(language); }

QString InChosenLanguage(const QString& japanese, const QString& english, const QString& between)
{
    switch (CurrentLanguage()) {
    case ChosenLanguage::Japanese: return japanese;
    case ChosenLanguage::English: return english;
    case ChosenLanguage::None: break;
    }
    return japanese + between + english;
}

QString JapaneseUnlessEnglish(const QString& japanese, const QString& english)
{
    return CurrentLanguage() == ChosenLanguage::English ? english : japanese;
}

const char* InChosenLanguage(const char* both, const char* japanese, const char* english)
{
    switch (CurrentLanguage()) {
    case ChosenLanguage::Japanese: return japanese;
    case ChosenLanguage::English: return english;
    case ChosenLanguage::None: break;
    }
    return both;
}
