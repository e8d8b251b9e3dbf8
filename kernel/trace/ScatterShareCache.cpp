// Keeping exact shares by their scatter start, behind a lock per shard.
#include "kernel/trace/ScatterShareCache.h"

#include <bit>

// Bits rather than values keep equality in step with Hash: by value 0.0 and -0.0 would be equal
// yet hash apart, which unordered_map forbids, and a NaN would never match its own entry.
bool operator==(const ScatterStart& a, const ScatterStart& b)
{
    return a.x == b.x && a.y == b.y && std::bit_cast<std::uint64_t>(a.nx) == std::bit_cast<std::uint64_t>(b.nx) &&
           std::bit_cast<std::uint64_t>(a.ny) == std::bit_cast<std::uint64_t>(b.ny) &&
           std::bit_cast<std::uint64_t>(a.rho) == std::bit_cast<std::uint64_t>(b.rho);
}

std::size_t ScatterShareCache::Hash::operator()(const ScatterStart& s) const
{
    // The doubles by their bits: -0.0 and 0.0 are different starts here, which only costs a share.
    std::uint64_t h = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.x)) << 32) ^ static_cast<std::uint32_t>(s.y);
    for (const double d : {s.nx, s.ny, s.rho})
        h = (h ^ std::bit_cast<std::uint64_t>(d)) * 0x9E3779B97F4A7C15ull;
    // Multiplying carries bits only upwards, while the shard is picked by the remainder of 32, the
    // lowest five bits; the shift brings high bits down to them.
    return static_cast<std::size_t>(h ^ (h >> 29));
}

std::optional<ScatterShare> ScatterShareCache::Find(const ScatterStart& start) const
{
    const Shard& shard = shards_[Hash{}(start) % kShards];
    std::lock_guard guard(shard.lock);
    const auto it = shard.shares.find(start);
    if (it == shard.shares.end())
        return std::nullopt;
    // The share is copied out before the guard lets go, so no caller holds a reference into the
    // map.
    return it->second;
}

void ScatterShareCache::Keep(const ScatterStart& start, const ScatterShare& share)
{
    Shard& shard = shards_[Hash{}(start) % kShards];
    std::lock_guard guard(shard.lock);
    // The cap holds per shard: 1048576 / 32 = 32768 starts, so a full shard refuses while others
    // still take. When two threads missed the same start, emplace leaves the first share in place.
    if (shard.shares.size() < kMaxStarts / kShards)
        shard.shares.emplace(start, share);
}

std::size_t ScatterShareCache::Size() const
{
    std::size_t size = 0;
    for (const Shard& shard : shards_) {
        // Locked one shard at a time, so the sum may match no single moment while other threads
        // keep shares.
        std::lock_guard guard(shard.lock);
        size += shard.shares.size();
    }
    return size;
}
