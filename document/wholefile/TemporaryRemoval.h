// A named temporary file removed when SIGINT, SIGTERM or SIGHUP ends the program while it exists,
// where the file system has no unnamed files to write into instead.
#pragma once

#include <QByteArray>

// While one exists, those of the three signals that would end the program as they stand (their
// default action) first unlink the file named and then end it as before. A signal the program
// handles or ignores itself is left to it. One at a time: a second waits for the first to go.
class TemporaryRemoval {
public:
    TemporaryRemoval();
    ~TemporaryRemoval();
    TemporaryRemoval(const TemporaryRemoval&) = delete;
    TemporaryRemoval& operator=(const TemporaryRemoval&) = delete;

    // From now on the file `path` is removed on such a signal; call it once the file is made
    // (never before, so that a name found taken by another is not removed). Longer names than
    // the system takes are not kept.
    void Arm(const QByteArray& path);
    // The file is gone or renamed to its final name: nothing to remove any more.
    void Disarm();
};
