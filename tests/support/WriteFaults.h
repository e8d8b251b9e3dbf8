// Failing the writing of files under one folder exactly, through the preloaded write-failure library.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <string>

struct WriteFault {
    const char* call; // "write": from byte `from` on (from 0); "fsync", "close", "rename": from the `from`-th call (from 1)
    long from;
    int error; // ENOSPC, EIO
};

std::string Describe(const WriteFault& fault);

// The environment that preloads the library into a child process and fails `fault` under `folder`.
QProcessEnvironment FailingWritesEnvironment(const QString& folder, const WriteFault& fault);

// While alive, this process's writing under `folder` fails as `fault` says, and without
// `unnamedFiles` the folder takes no unnamed files (O_TMPFILE), as some file systems do not. Needs
// the library preloaded here (see RanPreloaded).
class FailingWrites {
public:
    FailingWrites(const QString& folder, const WriteFault& fault, bool unnamedFiles = true);
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;
    long Failed() const; // calls failed so far
};

// False when the library is preloaded here, and the test goes on. Otherwise runs this very test
// again in a child process with the library preloaded, adds the child's failures to this test and
// gives true: the test then returns at once.
bool RanPreloaded();
