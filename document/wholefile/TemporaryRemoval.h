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

    // The file `path` is about to be made: a signal until Made or NotMade is held back, since it
    // cannot be told yet whether the name is ours (another may have it). Longer names than the
    // system takes are not kept.
    void Creating(const QByteArray& path);
    // It was made: from now on it is removed on such a signal, and one held back ends the program now.
    void Made();
    // It was not made (the name was another's, or the system refused): a signal held back ends the
    // program now, with nothing to remove.
    void NotMade();
    // The file is gone or renamed to its final name: nothing to remove any more.
    void Disarm();
};
