// Stopping a fuzzer on a broken property, so that libFuzzer keeps the input that broke it.
#pragma once

#include <QString>
#include <cstdio>
#include <cstdlib>

// Says which property of `target` broke, with a detail, and aborts.
[[noreturn]] inline void FailProperty(const char* target, const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "%s property broken: %s %s\n", target, what, detail.toLocal8Bit().constData());
    std::abort();
}

// REQUIRE(condition) needs a Fail(what) in scope that names the fuzzer's target.
#define REQUIRE(condition)                                                                                    \
    do {                                                                                                      \
        if (!(condition))                                                                                     \
            Fail(#condition);                                                                                 \
    } while (false)
