// Whether a window can be shown at all: a display to show it on, or a Qt platform chosen by hand.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// True when there is an X or Wayland display, or the Qt platform is given (QT_QPA_PLATFORM or
// -platform); `variable` reads the environment, `arguments` is the command line.
bool DisplayGiven(const std::function<QString(const char*)>& variable, const QStringList& arguments);

// For the program's entry, before the application object is made: when no display is given, says
// so on standard error in one line and returns false, sparing the user Qt's abort and its advice
// to reinstall.
bool DisplayAvailable(int argc, char** argv);
