// The shared check of the parser's refusals, for the options of every room that adds some.
#include "tests/support/ParseRefusal.h"

#include "program/commandline/CommandLine.h"

#include <gtest/gtest.h>

void ExpectRefusedInOneLine(const QStringList& arguments, const char* named)
{
    const auto parsed = ParseCommandLine(arguments);
    ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << arguments.join(' ').toStdString();
    const QString error = std::get<QString>(parsed);
    EXPECT_TRUE(error.contains(QString::fromUtf8(named))) << error.toStdString();
    EXPECT_FALSE(error.contains('\n')) << "one line";
}
