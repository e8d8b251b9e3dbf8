// The exact share of scattered light kept per scatter start, so that a wall point is worked out once.
#pragma once

#include "kernel/trace/ExactScatter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>

// What ExactScatter::OfFan depends on: the start pixel (its centre is the start), the wall's
// normal and its reflectance; the view and the plane are those of the one scene the cache serves.
struct ScatterStart {
    std::int32_t x, y;
    double nx, ny, rho;
    // By the doubles' bits, as the hash takes them: the same start is the same bits.
    friend bool operator==(const ScatterStart& a, const ScatterStart& b);
};

// Shared by every thread of a sweep: each share is a function of its start alone, so whichever
// thread worked it out first, every later reader gets the very same doubles. Lookups are spread
// over a few locks so that threads seldom wait for one another.
class ScatterShareCache {
public:
    // Past this many starts nothing more is kept (the share is still worked out), so that a sweep
    // whose walls face its light from ever new directions cannot fill memory.
    static constexpr std::size_t kMaxStarts = std::size_t{1} << 20;

    std::optional<ScatterShare> Find(const ScatterStart& start) const;
    void Keep(const ScatterStart& start, const ScatterShare& share);
    std::size_t Size() const;

private:
    struct Hash {
        std::size_t operator()(const ScatterStart& s) const;
    };
    static constexpr std::size_t kShards = 32;
    struct Shard {
        mutable std::mutex lock;
        std::unordered_map<ScatterStart, ScatterShare, Hash> shares;
    };
    std::array<Shard, kShards> shards_;
};
