// The study's progress on standard error: one line rewritten in place, for a person at a terminal.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>

// Whether the line is shown: only where a person watches (a terminal, not a file or a pipe that a
// program reads), and only once the study has taken a noticeable time, so that a short one says nothing.
bool ShowsStudyProgress(bool terminal, std::chrono::steady_clock::duration elapsed);

class StudyProgressLine {
public:
    // `to` is a terminal or not as `terminal` says; the clock starts now.
    StudyProgressLine(std::FILE* to, bool terminal);
    // The share done (0 .. 1]; from any thread, as often as the sweep likes.
    void Update(double share);
    // Ends the line, if one was shown, so that what follows starts on a line of its own.
    void Finish();

private:
    std::FILE* to_;
    bool terminal_;
    std::chrono::steady_clock::time_point start_;
    std::mutex writing_;
    std::atomic<int> shownPercent_{-1};
};
