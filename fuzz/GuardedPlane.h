// A scene plane for the fuzzer whose every part lies between wide poisoned guards, so that any
// read the march makes outside the plane is reported by AddressSanitizer, wherever it lands.
#pragma once

#include "kernel/scene/ScenePlane.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class GuardedPlane {
public:
    // Column pointers reachable only with x in 0..999, column blocks only with y in 0..699.
    // The guards are far wider than a step can carry a ray past the border.
    static constexpr std::ptrdiff_t kPointerGuard = 16384; // pointers on either side of the array
    static constexpr std::ptrdiff_t kColumnGuard = 8192;   // integers before, between and after columns

    GuardedPlane();
    ~GuardedPlane();
    GuardedPlane(const GuardedPlane&) = delete;
    GuardedPlane& operator=(const GuardedPlane&) = delete;

    // The plane as the march takes it.
    ScenePlane Plane() const { return columns_; }

    // Whether `address` is an element of one of the columns.
    bool HoldsElement(const void* address) const
    {
        const auto* at = static_cast<const std::int32_t*>(address);
        if (at < firstElement_ || at >= endElement_)
            return false;
        return (at - firstElement_) % kColumnStride < kPlaneHeight;
    }

private:
    static constexpr std::ptrdiff_t kColumnStride = kPlaneHeight + kColumnGuard;

    std::unique_ptr<std::int32_t*[]> pointerArena_;
    std::unique_ptr<std::int32_t[]> elementArena_;
    ScenePlane columns_ = nullptr;
    const std::int32_t* firstElement_ = nullptr;
    const std::int32_t* endElement_ = nullptr;
};
