// Preloaded (LD_PRELOAD) into the real program to make memory run out exactly where a test says:
//   PHOTONWALK_FAIL_NEW_FROM=n   the main thread's n-th operator new (counted from 1, every size and
//                                form) and every later one there throw std::bad_alloc, as when the
//                                heap is full for good. Other threads' (Qt's own, which could not
//                                catch it) are left alone, so that the count, and what fails, is the
//                                same on every run.
#include <atomic>
#include <cstdlib>
#include <new>
#include <unistd.h>

namespace {

std::atomic<long> calls{0};

bool Fails()
{
    static const long from = [] {
        const char* value = std::getenv("PHOTONWALK_FAIL_NEW_FROM");
        return value ? std::strtol(value, nullptr, 10) : 0L;
    }();
    return from > 0 && gettid() == getpid() && ++calls >= from;
}

void* Allocate(std::size_t size)
{
    if (Fails())
        throw std::bad_alloc();
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
