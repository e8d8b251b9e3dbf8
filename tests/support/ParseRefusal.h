// The command line's refusal of bad arguments as a user reads it: one line that names what is wrong.
#pragma once

#include <QStringList>

// Parses `arguments` and expects a refusal of one line that contains `named`.
void ExpectRefusedInOneLine(const QStringList& arguments, const char* named);
