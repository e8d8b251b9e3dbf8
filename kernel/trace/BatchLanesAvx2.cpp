// The batch march's inner loop in AVX2 lanes of four doubles, with one plain byte load per lane
// (gathers measured slower). Only additions and truncations touch the doubles, so each lane
// rounds exactly as the one-ray march does; no FMA is enabled here.
#include "kernel/trace/BatchLanes.h"

#include "kernel/scene/ScenePlane.h"

#if defined(__x86_64__)
#include <immintrin.h>

__attribute__((target("avx2"))) int StepLanesAvx2(LaneBlock& lanes, const MaterialBytes& plane, int budget,
                                                   unsigned& events)
{
    const std::uint8_t* bytes = plane.data();
    __m256d x = _mm256_load_pd(lanes.x);
    __m256d y = _mm256_load_pd(lanes.y);
    const __m256d dx = _mm256_load_pd(lanes.dx);
    const __m256d dy = _mm256_load_pd(lanes.dy);
    const __m128i lastX = _mm_set1_epi32(kPlaneWidth - 1);
    const __m128i lastY = _mm_set1_epi32(kPlaneHeight - 1);
    const __m128i height = _mm_set1_epi32(kPlaneHeight);
    // A busy lane off the picture reads the outside byte, an idle lane the free one wherever it
    // stands; so the four bytes alone tell whether anything happened.
    alignas(16) std::int32_t busy[kBatchLanes], spare[kBatchLanes];
    for (int l = 0; l < kBatchLanes; ++l) {
        const bool idle = lanes.idle & (1u << l);
        busy[l] = idle ? 0 : -1;
        spare[l] = idle ? MaterialBytes::kFreeAt : MaterialBytes::kOutsideAt;
    }
    const __m128i busyLanes = _mm_load_si128(reinterpret_cast<const __m128i*>(busy));
    const __m128i spareIndex = _mm_load_si128(reinterpret_cast<const __m128i*>(spare));

    alignas(16) std::int32_t index[kBatchLanes];
    __m128i ix, iy;
    int taken = 0;
    for (;;) {
        x = _mm256_add_pd(x, dx);
        y = _mm256_add_pd(y, dy);
        ix = _mm256_cvttpd_epi32(x);
        iy = _mm256_cvttpd_epi32(y);
        // Unsigned minimum: a negative coordinate counts as far beyond the last pixel.
        const __m128i inside = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(_mm_min_epu32(ix, lastX), ix),
                                                           _mm_cmpeq_epi32(_mm_min_epu32(iy, lastY), iy)),
                                             busyLanes);
        const __m128i at = _mm_blendv_epi8(spareIndex, _mm_add_epi32(_mm_mullo_epi32(ix, height), iy), inside);
        _mm_store_si128(reinterpret_cast<__m128i*>(index), at);
        // All four bytes are mcFree (255) exactly when their AND is.
        const unsigned all = bytes[index[0]] & bytes[index[1]] & bytes[index[2]] & bytes[index[3]];
        ++taken;
        if ((all != mcFree) | (taken == budget))
            break;
    }
    _mm256_store_pd(lanes.x, x);
    _mm256_store_pd(lanes.y, y);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes.px), ix);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes.py), iy);
    unsigned met = 0;
    for (int l = 0; l < kBatchLanes; ++l) {
        const std::uint8_t code = bytes[index[l]];
        lanes.code[l] = code;
        if (code != mcFree)
            met |= 1u << l;
    }
    events = met;
    return taken;
}
#endif
