// The texts written out ahead, and the list of them that a change of language writes anew.
#include "document/language/ReadyText.h"

#include "document/language/ChosenLanguage.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Made at the first ReadyText, so that texts defined in any file at start-up find it.
std::vector<ReadyText*>& All()
{
    static std::vector<ReadyText*> all;
    return all;
}

// `text` into `to` whole, or cut at a character's start where it would not fit.
template <std::size_t size>
void Copy(const QByteArray& text, std::array<char, size>& to)
{
    std::size_t length = std::min(static_cast<std::size_t>(text.size()), size - 1);
    if (length < static_cast<std::size_t>(text.size()))
        while (length > 0 && (static_cast<unsigned char>(text[static_cast<qsizetype>(length)]) & 0xC0) == 0x80)
            --length;
    std::memcpy(to.data(), text.constData(), length);
    to[length] = '\0';
}

} // namespace

ReadyText::ReadyText(const char* context, const char* source, const char* between, const char* before, const char* after)
    : context_(context), source_(source), between_(between), before_(before), after_(after)
{
    // No translation yet: resources may not be registered this early.
    Copy(QByteArray(before) + source + after, text_);
    All().push_back(this);
}

ReadyText::~ReadyText() { std::erase(All(), this); }

void ReadyText::Write()
{
    const QString text = QString::fromUtf8(before_) + InChosenOrBoth(context_, source_, QString::fromUtf8(between_)) +
                         QString::fromUtf8(after_);
    Copy(text.toUtf8(), text_);
}

void WriteReadyTextsAnew()
{
    for (ReadyText* text : All())
        text->Write();
}

void ChooseLanguage(ChosenLanguage language)
{
    SetCurrentLanguage(language);
    WriteReadyTextsAnew();
}
