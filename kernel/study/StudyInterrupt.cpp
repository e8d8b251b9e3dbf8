// Catching SIGINT and SIGTERM into a flag the sweep polls.
#include "kernel/study/StudyInterrupt.h"

#include <csignal>
#include <iterator>

namespace {

// Lock-free, so a signal handler may set them.
std::atomic<bool> requested{false};
std::atomic<int> caught{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

constexpr int kSignals[] = {SIGINT, SIGTERM};
// Indexed like kSignals: the constructor fills it and the destructor puts it back. Two objects
// alive at once would overwrite each other's saved handlers.
struct sigaction before[std::size(kSignals)];

extern "C" void Caught(int signal)
{
    // Stored before the flag, so whoever sees the request also finds the signal's number.
    caught.store(signal);
    requested.store(true);
}

} // namespace

StudyInterrupt::StudyInterrupt()
{
    // Cleared before the handlers go in, so a signal that arrives right after installation is not
    // wiped out.
    requested = false;
    caught = 0;
    struct sigaction action {};
    action.sa_handler = Caught;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &before[i]);
}

StudyInterrupt::~StudyInterrupt()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &before[i], nullptr);
}

const std::atomic<bool>& StudyInterrupt::Requested() const { return requested; }

int StudyInterrupt::Signal() const { return caught.load(); }
