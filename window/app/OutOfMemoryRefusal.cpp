#include "window/app/OutOfMemoryRefusal.h"

#include "window/app/toolkit/MessageBox.h"
#include "document/language/ChosenLanguage.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kExitCode = 1;

// Plain arrays, so that writing them needs no memory.
constexpr char kJapanese[] = "メモリが足りないため、Photonwalk を起動できません。";
constexpr char kEnglish[] = "Not enough memory to start Photonwalk.";
constexpr char kBoth[] = "メモリが足りないため、Photonwalk を起動できません。\n"
                         "Not enough memory to start Photonwalk.";

} // namespace

int RefuseToStartForLackOfMemory()
{
    const char* text = InChosenLanguage(kBoth, kJapanese, kEnglish);
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
    try {
        ShowMessage(QString::fromUtf8(text));
    } catch (...) {
        // Nothing may be left to unwind with: the text is out, the code is all that remains.
        std::fflush(stdout);
        std::_Exit(kExitCode);
    }
    return kExitCode;
}
