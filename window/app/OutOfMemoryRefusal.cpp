#include "app/OutOfMemoryRefusal.h"

#include "app/toolkit/MessageBox.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kExitCode = 1;

// A plain array, so that writing it needs no memory.
constexpr char kText[] = "メモリが足りないため、Photonwalk を起動できません。\n"
                         "Not enough memory to start Photonwalk.";

} // namespace

int RefuseToStartForLackOfMemory()
{
    std::fputs(kText, stderr);
    std::fputc('\n', stderr);
    try {
        ShowMessage(QString::fromUtf8(kText));
    } catch (...) {
        // Nothing may be left to unwind with: the text is out, the code is all that remains.
        std::fflush(stdout);
        std::_Exit(kExitCode);
    }
    return kExitCode;
}
