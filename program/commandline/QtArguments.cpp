// The options QGuiApplication, QApplication and the X11 platform read, as their documentation lists them.
#include "program/commandline/QtArguments.h"

#include <array>

namespace {

// The name is kept without its dash. takesValue decides whether the argument after the option
// belongs to it.
struct QtOption {
    const char* name;
    bool takesValue;
};

// The size has to match the number of rows: too many rows do not compile, and too few leave
// entries with a null name.
constexpr std::array<QtOption, 25> kQtOptions{{
    {"platform", true},   {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true}, {"qwindowicon", true},   {"qwindowtitle", true},
    {"reverse", false},   {"session", true},            {"style", true},         {"stylesheet", true},
    {"widgetcount", false}, {"display", true},          {"geometry", true},      {"name", true},
    {"title", true},      {"visual", true},             {"ncols", true},         {"cmap", false},
    {"im", true},         {"inputstyle", true},         {"nograb", false},       {"dograb", false},
    {"sync", false},
}};

// The option `argument` names (Qt's take one dash, or two for -platform as the display check does), or null.
const QtOption* QtOptionOf(const QString& argument, bool& valueAttached)
{
    valueAttached = false;
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
        return nullptr;
    QString name = argument.mid(1);
    // One dash is already gone, so a second one here means the argument began with two. Only
    // --platform is accepted in that form; any other such option is left to the program's own
    // parser.
    if (name.startsWith(QLatin1Char('-'))) {
        if (name != QLatin1String("-platform") && !name.startsWith(QLatin1String("-platform=")))
            return nullptr;
        name = name.mid(1);
    }
    // "-style=fusion" is cut to "style" and marked as carrying its value.
    if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0) {
        name.truncate(equals);
        valueAttached = true;
    }
    // A flag written with "=", such as "-sync=1", matches nothing and stays among the program's
    // own arguments.
    for (const QtOption& option : kQtOptions)
        if (name == QLatin1String(option.name) && (option.takesValue || !valueAttached))
            return &option;
    return nullptr;
}

} // namespace

QStringList WithoutQtArguments(const QStringList& arguments)
{
    QStringList own;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        bool valueAttached = false;
        const QtOption* option = QtOptionOf(arguments[i], valueAttached);
        if (!option) {
            own << arguments[i];
            continue;
        }
        // For "-display :1" this skips ":1". When the value is missing at the end of the list, the
        // index just passes the size and the loop ends.
        if (option->takesValue && !valueAttached)
            ++i; // its value
    }
    return own;
}
