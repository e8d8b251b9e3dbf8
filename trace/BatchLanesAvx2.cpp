// The batch march's inner loop in AVX2 lanes of four doubles, with one plain byte load per lane
// (gathers measured slower). Only additions and truncations touch the doubles, so each lane
// rounds exactly as the one-ray march does; no FMA is enabled here.
#include "trace/BatchLanes.h"

#include "scene/ScenePlane.h"

#if defined(__x86_64__)
#include <immintrin.h>

__attribute__((target("avx2"))) int StepLanesAvx2(LaneBlock& lanes, const std::uint8_t* bytes, int budget,
                                                   unsigned& events)
{
    __m256d x = _mm256_load_pd(lanes.x);
    __m256d y = _mm256_load_pd(lanes.y);
    const __m256d dx = _mm256_load_pd(lanes.dx);
    const __m256d dy = _mm256_load_pd(lanes.dy);
    const __m128i lastX = _mm_set1_epi32(kPlaneWidth - 1);
    const __m128i lastY = _mm_set1_epi32(kPlaneHeight - 1);
    const __m128i height = _mm_set1_epi32(kPlaneHeight);
    const unsigned busy = ~lanes.idle & ((1u << kBatchLanes) - 1);
    // Idle lanes read as free space, whatever their position holds.
    std::uint32_t idleBytes = 0;
    for (int l = 0; l < kBatchLanes; ++l)
        if (lanes.idle & (1u << l))
            idleBytes |= 0xFFu << (8 * l);

    alignas(16) std::int32_t index[kBatchLanes];
    __m128i ix, iy;
    std::uint32_t codes;
    unsigned outside;
    int taken = 0;
    for (;;) {
        x = _mm256_add_pd(x, dx);
        y = _mm256_add_pd(y, dy);
        ix = _mm256_cvttpd_epi32(x);
        iy = _mm256_cvttpd_epi32(y);
        // Unsigned minimum: a negative coordinate counts as far beyond the last pixel.
        const __m128i inside = _mm_and_si128(_mm_cmpeq_epi32(_mm_min_epu32(ix, lastX), ix),
                                             _mm_cmpeq_epi32(_mm_min_epu32(iy, lastY), iy));
        const __m128i at = _mm_and_si128(inside, _mm_add_epi32(_mm_mullo_epi32(ix, height), iy));
        _mm_store_si128(reinterpret_cast<__m128i*>(index), at);
        codes = static_cast<std::uint32_t>(bytes[index[0]]) | static_cast<std::uint32_t>(bytes[index[1]]) << 8 |
                static_cast<std::uint32_t>(bytes[index[2]]) << 16 | static_cast<std::uint32_t>(bytes[index[3]]) << 24;
        outside = ~static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(inside))) & busy;
        ++taken;
        if (((codes | idleBytes) != 0xFFFFFFFFu) | (outside != 0) | (taken == budget))
            break;
    }
    _mm256_store_pd(lanes.x, x);
    _mm256_store_pd(lanes.y, y);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes.px), ix);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes.py), iy);
    unsigned met = 0;
    for (int l = 0; l < kBatchLanes; ++l) {
        const std::uint8_t code = (outside & (1u << l)) ? kOutsideCode : static_cast<std::uint8_t>(codes >> (8 * l));
        lanes.code[l] = code;
        if ((busy & (1u << l)) && code != mcFree)
            met |= 1u << l;
    }
    events = met;
    return taken;
}
#endif
