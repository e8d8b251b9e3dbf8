// Qt's own command-line options (-platform offscreen, -display :1, -style=fusion, …), which every
// Qt program takes and the application object reads itself.
#pragma once

#include <QStringList>

// The arguments with Qt's own options and their values left out, for the program's own parser.
QStringList WithoutQtArguments(const QStringList& arguments);
