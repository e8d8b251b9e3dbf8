/*
 * Decides from the environment and command line whether a window can be opened, and prints a
 * message to standard error if not. DisplayAvailable gathers the real arguments and environment
 * and leaves the decision to DisplayGiven, which works on whatever lookup and list it is handed.
 */
#include "window/app/DisplayCheck.h"

#include "document/language/ReadyText.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

// Said before any application object exists: written out when the command line set the language.
const ReadyText kNoDisplay{"StartUp",
                           QT_TRANSLATE_NOOP("StartUp", "X や Wayland のディスプレイがありません。"
                                                        "デスクトップのセッションの中で起動してください。"),
                           " / ", "photonwalk: ", "\n"};

} // namespace

bool DisplayGiven(const std::function<QString(const char*)>& variable, const QStringList& arguments)
{
    // One non-empty variable is enough; one that is set but empty counts as not given.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!variable(name).isEmpty())
            return true;
    // Only the option's presence matters here; the platform name after it is not examined.
    for (const QString& argument : arguments)
        if (argument == QLatin1String("-platform") || argument == QLatin1String("--platform"))
            return true;
    return false;
}

bool DisplayAvailable(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // getenv returns null for an unset variable, which fromLocal8Bit turns into an empty string.
    const auto variable = [](const char* name) { return QString::fromLocal8Bit(std::getenv(name)); };
    if (DisplayGiven(variable, arguments))
        return true;
    // In the language --lang chose, if any.
    std::fputs(kNoDisplay.Text(), stderr);
    return false;
}
