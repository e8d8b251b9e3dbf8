// Whether start-up finds something to show the window on before it makes the application object.
#include "window/app/DisplayCheck.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

// Gives DisplayGiven its environment through a lookup function over a map instead of the process's
// own variables, so the result does not depend on the machine that runs the test.
TEST(DisplayGiven, AnXOrWaylandDisplayOrAChosenPlatformAndNothingElse)
{
    struct Case {
        const char* name;
        std::map<std::string, QString> environment;
        QStringList arguments;
        bool given;
    };
    const Case cases[] = {
        {"nothing at all", {}, {}, false},
        {"set but empty", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, {}, false},
        {"unrelated settings and arguments", {{"HOME", "/root"}, {"XDG_SESSION_TYPE", "x11"}}, {"-style", "Windows"}, false},
        {"an X display", {{"DISPLAY", ":0"}}, {}, true},
        {"a Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, true},
        {"a platform by environment", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, true},
        {"a platform by argument", {}, {"-platform", "offscreen"}, true},
        {"a platform by long argument", {}, {"--platform", "vnc"}, true},
    };
    for (const Case& c : cases) {
        const auto variable = [&](const char* name) {
            const auto found = c.environment.find(name);
            // An absent variable gives a null string and a set but blank one an empty string; the
            // first two cases require both to count as no display.
            return found == c.environment.end() ? QString() : found->second;
        };
        EXPECT_EQ(DisplayGiven(variable, c.arguments), c.given) << c.name;
    }
}
