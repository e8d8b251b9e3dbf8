#include "window/app/OutOfMemoryRefusal.h"

#include "window/app/toolkit/MessageBox.h"
#include "document/language/ReadyText.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kExitCode = 1;

// Written out ahead, so that saying it needs no memory.
const ReadyText kNoMemory{"StartUp", QT_TRANSLATE_NOOP("StartUp", "メモリが足りないため、Photonwalk を起動できません。"), "\n"};

} // namespace

int RefuseToStartForLackOfMemory()
{
    const char* text = kNoMemory.Text();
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
