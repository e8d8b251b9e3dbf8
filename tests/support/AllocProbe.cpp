// A fresh process that makes one plane under a lowered address-space limit, so that the limit,
// not free memory left over from other tests, decides where the allocation fails.
// Usage: photonwalk_alloc_probe <headroom bytes> [columns, 1000 unless given]. Exit codes: 10 + AllocMatrix's result when
// everything held; 2 when the plane pointer was not null after a failure; 3 when memory was kept.
#include "kernel/scene/ScenePlane.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
        return 64;
    const int columns = argc == 3 ? std::atoi(argv[2]) : 1000;
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) +
                         static_cast<rlim_t>(std::atol(argv[1]));
    const rlimit lowered{limit, limit};
    if (setrlimit(RLIMIT_AS, &lowered) != 0)
        return 65;

    const auto held = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    const std::size_t heldBefore = held();
    ScenePlane plane = reinterpret_cast<ScenePlane>(&plane); // must be overwritten
    const int result = AllocMatrix(columns, 700, &plane);
    if (result != 0 && plane != nullptr)
        return 2;
    if (result != 0 && held() != heldBefore)
        return 3;
    return 10 + result;
}
