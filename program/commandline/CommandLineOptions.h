// The options the program understands: one row each, with what it adds to the invocation.
#pragma once

#include "program/commandline/CommandLine.h"

#include <QCommandLineOption>
#include <vector>

struct CommandLineRow {
    QCommandLineOption option;
    // Applies one occurrence (its value, if it takes one); an error text when the value is bad.
    std::optional<QString> (*apply)(Invocation& invocation, const QString& value);
    // An action may come any number of times; any other option at most once.
    bool repeatable = false;
};

std::vector<CommandLineRow> CommandLineRows();
