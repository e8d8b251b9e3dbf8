// A text kept written out in the chosen language, for saying it where no memory may be asked for or
// before any application object exists; every one is written anew whenever the language is set.
#pragma once

#include "document/language/ChosenLanguage.h"

#include <array>

class ReadyText {
public:
    // `source` of `context` (literals, kept for the program's lifetime, marked for the translation
    // with QT_TRANSLATE_NOOP) as InChosenOrBoth gives it with `between`, inside `before` and `after`.
    // Japanese alone until the language is first set.
    ReadyText(const char* context, const char* source, const char* between, const char* before = "", const char* after = "");
    ~ReadyText();
    ReadyText(const ReadyText&) = delete;
    ReadyText& operator=(const ReadyText&) = delete;

    // UTF-8, ready for fputs: needs no memory.
    const char* Text() const { return text_.data(); }

    // In the language set now.
    void Write();

private:
    const char* context_;
    const char* source_;
    const char* between_;
    const char* before_;
    const char* after_;
    // The longest, the missing display in both languages, is about 200 bytes.
    std::array<char, 512> text_{};
};

// Every ReadyText of the program in the language set now: at start-up, before anything is said.
void WriteReadyTextsAnew();
// The language chosen (SetCurrentLanguage) and every ReadyText written anew in it: how the program
// sets its language, so that no text kept ready stays in the one before.
void ChooseLanguage(ChosenLanguage language);
