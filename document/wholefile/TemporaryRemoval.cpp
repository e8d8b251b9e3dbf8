// Removing the named temporary from the signal handler, with only async-signal-safe calls and a
// path copied out beforehand.
#include "wholefile/TemporaryRemoval.h"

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
char armedPath[PATH_MAX];
std::atomic<bool> armed{false};
static_assert(std::atomic<bool>::is_always_lock_free);
bool installed[std::size(kSignals)];

extern "C" void RemoveAndEnd(int signal)
{
    if (armed.load())
        ::unlink(armedPath);
    // Ended as the default would have: the signal is blocked in here and ends the program on return.
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

TemporaryRemoval::TemporaryRemoval()
{
    oneAtATime.lock();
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

void TemporaryRemoval::Arm(const QByteArray& path)
{
    if (static_cast<std::size_t>(path.size()) >= sizeof armedPath)
        return;
    armed = false;
    std::memcpy(armedPath, path.constData(), static_cast<std::size_t>(path.size()) + 1);
    armed = true;
}

void TemporaryRemoval::Disarm() { armed = false; }
