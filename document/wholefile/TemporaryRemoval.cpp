// Removing the named temporary from the signal handler, with only async-signal-safe calls and a
// path copied out beforehand.
#include "document/wholefile/TemporaryRemoval.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>
#include <mutex>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::mutex oneAtATime;
enum State { kIdle, kCreating, kArmed };
char armedPath[PATH_MAX];
std::atomic<int> state{kIdle};
std::atomic<int> held{0}; // a signal that came while the file was being made
static_assert(std::atomic<int>::is_always_lock_free);
bool installed[std::size(kSignals)];

void End(int signal)
{
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

extern "C" void RemoveAndEnd(int signal)
{
    if (state.load() == kCreating) {
        held.store(signal);
        return;
    }
    if (state.load() == kArmed)
        ::unlink(armedPath);
    // Ended as the default would have: the signal is blocked in here and ends the program on return.
    End(signal);
}

// A signal held back while the file was made ends the program now, after `path` is removed.
void EndIfHeld(bool remove)
{
    if (const int signal = held.exchange(0)) {
        if (remove)
            ::unlink(armedPath);
        End(signal);
    }
}

} // namespace

TemporaryRemoval::TemporaryRemoval()
{
    oneAtATime.lock();
    held = 0;
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals)
        sigaddset(&action.sa_mask, signal); // one removal at a time, even for two signals at once
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction now {};
        sigaction(kSignals[i], nullptr, &now);
        installed[i] = !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_DFL;
        if (installed[i])
            sigaction(kSignals[i], &action, nullptr);
    }
}

TemporaryRemoval::~TemporaryRemoval()
{
    Disarm();
    // Put back only where it is still this handler: one set since then is left as it is.
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction now {};
        if (installed[i] && sigaction(kSignals[i], nullptr, &now) == 0 && now.sa_handler == RemoveAndEnd)
            std::signal(kSignals[i], SIG_DFL);
    }
    oneAtATime.unlock();
}

void TemporaryRemoval::Creating(const QByteArray& path)
{
    state = kIdle;
    if (static_cast<std::size_t>(path.size()) >= sizeof armedPath)
        return;
    std::memcpy(armedPath, path.constData(), static_cast<std::size_t>(path.size()) + 1);
    state = kCreating;
}

void TemporaryRemoval::Made()
{
    int creating = kCreating; // not so for a name too long to keep
    state.compare_exchange_strong(creating, kArmed);
    EndIfHeld(state == kArmed);
}

void TemporaryRemoval::NotMade()
{
    state = kIdle;
    EndIfHeld(false);
}

void TemporaryRemoval::Disarm() { state = kIdle; }
