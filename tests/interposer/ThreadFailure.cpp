// Preloaded (LD_PRELOAD) into the real program to make thread creation fail exactly where a test
// says, as a process limit (ulimit -u) or an address space too small for another stack would:
//   PHOTONWALK_FAIL_THREAD_FROM=k   the k-th pthread_create (counted from 1) and every later one fail
//                                   with EAGAIN; unset or 0, none fails
//   PHOTONWALK_MAX_LIVE_THREADS=n   a pthread_create fails with EAGAIN while n threads made through it
//                                   still run, as under ulimit -u (a thread's end frees its place)
//   PHOTONWALK_COUNT_THREADS=1      at exit, "threads asked for: N" goes to standard error
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <pthread.h>

namespace {

using CreateFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

std::atomic<long> asked{0};
std::atomic<long> live{0};

struct Start {
    void* (*start)(void*);
    void* argument;
};

void Ended(void*) { --live; }

// Runs the thread's own start routine, and frees its place however the thread ends.
void* Counted(void* given)
{
    const Start start = *static_cast<Start*>(given);
    std::free(given);
    void* result = nullptr;
    pthread_cleanup_push(Ended, nullptr);
    result = start.start(start.argument);
    pthread_cleanup_pop(1);
    return result;
}

long EnvironmentNumber(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::strtol(value, nullptr, 10) : 0;
}

struct CountAtExit {
    ~CountAtExit()
    {
        if (EnvironmentNumber("PHOTONWALK_COUNT_THREADS") != 0)
            std::fprintf(stderr, "threads asked for: %ld\n", asked.load());
    }
} countAtExit;

} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument)
{
    static const auto real = reinterpret_cast<CreateFunction>(dlsym(RTLD_NEXT, "pthread_create"));
    static const long failFrom = EnvironmentNumber("PHOTONWALK_FAIL_THREAD_FROM");
    static const char* limited = std::getenv("PHOTONWALK_MAX_LIVE_THREADS");
    static const long maxLive = limited ? std::strtol(limited, nullptr, 10) : -1;
    const long call = ++asked;
    if (failFrom > 0 && call >= failFrom)
        return EAGAIN;
    if (maxLive < 0)
        return real(thread, attributes, start, argument);
    if (++live > maxLive) {
        --live;
        return EAGAIN;
    }
    auto* counted = static_cast<Start*>(std::malloc(sizeof(Start)));
    if (!counted) {
        --live;
        return EAGAIN;
    }
    *counted = {start, argument};
    const int result = real(thread, attributes, Counted, counted);
    if (result != 0) {
        --live;
        std::free(counted);
    }
    return result;
}
