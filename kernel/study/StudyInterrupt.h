// Ctrl+C and a polite kill during the study: caught so that the sweep stops between pieces and
// nothing is written, instead of the program dying with its work half done.
#pragma once

#include <atomic>

// While one exists, SIGINT and SIGTERM only set Requested(); the same signal a second time ends
// the program as it would have without this (each handler resets itself). Made once at a time.
class StudyInterrupt {
public:
    StudyInterrupt();
    ~StudyInterrupt();
    StudyInterrupt(const StudyInterrupt&) = delete;
    StudyInterrupt& operator=(const StudyInterrupt&) = delete;

    const std::atomic<bool>& Requested() const;
    // The signal caught, 0 for none.
    int Signal() const;
};
