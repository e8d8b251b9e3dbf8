// Preloaded into the real program (LD_PRELOAD) to fail exactly the scene plane's column blocks,
// so start-up's answer to running out of memory can be tested the same way every time.
//
// The plane asks calloc for 700 elements of 4 bytes per column; nothing else in start-up asks for
// that shape (PHOTONWALK_COUNT_COLUMNS makes the library report how often it was asked).
//   PHOTONWALK_FAIL_COLUMN_FROM=k     the k-th such request (counted from 1) and all later ones fail
//   PHOTONWALK_FAIL_NEW_AFTER_PLANE=1 once a column has failed, every operator new throws bad_alloc
//   PHOTONWALK_COUNT_COLUMNS=1        at exit, "column-sized allocations: N" goes to standard error
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <new>
#include <unistd.h>

namespace {

constexpr std::size_t kColumnElements = 700;
constexpr std::size_t kElementSize = 4;

using CallocFunction = void* (*)(std::size_t, std::size_t);
using NewFunction = void* (*)(std::size_t);

std::atomic<long> columnRequests{0};
std::atomic<bool> planeFailed{false};

long EnvironmentNumber(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::strtol(value, nullptr, 10) : 0;
}

// dlsym may itself ask calloc for a little memory before the next calloc is known; it gets it
// from here, and never gives it back.
alignas(std::max_align_t) char bootstrap[4096];
std::size_t bootstrapUsed = 0;
thread_local bool resolving = false;

void* BootstrapCalloc(std::size_t count, std::size_t size)
{
    const std::size_t bytes = (count * size + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    if (bootstrapUsed + bytes > sizeof bootstrap)
        return nullptr;
    void* block = bootstrap + bootstrapUsed;
    bootstrapUsed += bytes;
    return block; // static storage is zero already
}

CallocFunction NextCalloc()
{
    static std::atomic<CallocFunction> next{nullptr};
    CallocFunction found = next.load();
    if (!found) {
        resolving = true;
        found = reinterpret_cast<CallocFunction>(dlsym(RTLD_NEXT, "calloc"));
        resolving = false;
        next.store(found);
    }
    return found;
}

NewFunction NextNew(const char* symbol, std::atomic<NewFunction>& cache)
{
    NewFunction found = cache.load();
    if (!found) {
        found = reinterpret_cast<NewFunction>(dlsym(RTLD_NEXT, symbol));
        cache.store(found);
    }
    return found;
}

void* New(std::size_t size, const char* symbol, std::atomic<NewFunction>& cache)
{
    static const bool failAfterPlane = EnvironmentNumber("PHOTONWALK_FAIL_NEW_AFTER_PLANE") != 0;
    if (failAfterPlane && planeFailed.load())
        throw std::bad_alloc();
    return NextNew(symbol, cache)(size);
}

void WriteText(const char* text) { [[maybe_unused]] const auto written = write(2, text, std::strlen(text)); }

struct CountReport {
    ~CountReport()
    {
        if (EnvironmentNumber("PHOTONWALK_COUNT_COLUMNS") == 0)
            return;
        char line[64];
        std::snprintf(line, sizeof line, "column-sized allocations: %ld\n", columnRequests.load());
        WriteText(line);
    }
} countReport;

} // namespace

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    if (resolving)
        return BootstrapCalloc(count, size);
    if (count == kColumnElements && size == kElementSize) {
        const long request = ++columnRequests;
        const long failFrom = EnvironmentNumber("PHOTONWALK_FAIL_COLUMN_FROM");
        if (failFrom > 0 && request >= failFrom) {
            planeFailed.store(true);
            return nullptr;
        }
    }
    return NextCalloc()(count, size);
}

namespace {
std::atomic<NewFunction> nextNew{nullptr};
std::atomic<NewFunction> nextNewArray{nullptr};
} // namespace

void* operator new(std::size_t size) { return New(size, "_Znwm", nextNew); }
void* operator new[](std::size_t size) { return New(size, "_Znam", nextNewArray); }
