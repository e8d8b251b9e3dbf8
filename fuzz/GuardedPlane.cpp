// Lays out the guarded plane and poisons everything around its columns and column pointers.
#include "fuzz/GuardedPlane.h"

#include <sanitizer/asan_interface.h>

namespace {

constexpr std::ptrdiff_t kPointerArenaSize = 2 * GuardedPlane::kPointerGuard + kPlaneWidth;
constexpr std::ptrdiff_t kElementArenaSize =
    GuardedPlane::kColumnGuard + kPlaneWidth * (kPlaneHeight + GuardedPlane::kColumnGuard);

// Column starts must stay 8-byte aligned: ASan poisons in 8-byte granules.
static_assert((kPlaneHeight + GuardedPlane::kColumnGuard) * sizeof(std::int32_t) % 8 == 0);
static_assert(GuardedPlane::kColumnGuard * sizeof(std::int32_t) % 8 == 0);

} // namespace

GuardedPlane::GuardedPlane()
    : pointerArena_(new std::int32_t*[kPointerArenaSize]()), elementArena_(new std::int32_t[kElementArenaSize]())
{
    std::int32_t** pointers = pointerArena_.get();
    std::int32_t* elements = elementArena_.get();
    columns_ = pointers + kPointerGuard;
    firstElement_ = elements + kColumnGuard;
    endElement_ = elements + kElementArenaSize;

    ASAN_POISON_MEMORY_REGION(pointers, kPointerGuard * sizeof(std::int32_t*));
    ASAN_POISON_MEMORY_REGION(columns_ + kPlaneWidth, kPointerGuard * sizeof(std::int32_t*));
    ASAN_POISON_MEMORY_REGION(elements, kColumnGuard * sizeof(std::int32_t));
    for (int x = 0; x < kPlaneWidth; ++x) {
        std::int32_t* column = elements + kColumnGuard + x * kColumnStride;
        columns_[x] = column;
        ASAN_POISON_MEMORY_REGION(column + kPlaneHeight, kColumnGuard * sizeof(std::int32_t));
    }
}

GuardedPlane::~GuardedPlane()
{
    // The arenas go back to the heap, which expects them addressable.
    ASAN_UNPOISON_MEMORY_REGION(pointerArena_.get(), kPointerArenaSize * sizeof(std::int32_t*));
    ASAN_UNPOISON_MEMORY_REGION(elementArena_.get(), kElementArenaSize * sizeof(std::int32_t));
}
