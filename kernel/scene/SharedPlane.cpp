// Copying a plane column by column, sharing the columns an earlier copy already holds.
#include "kernel/scene/SharedPlane.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {

struct Release {
    void operator()(std::int32_t* block) const { std::free(block); }
};

} // namespace

SharedPlane SharedPlane::Copy(ScenePlane source, const SharedPlane* earlier)
{
    const bool canShare = earlier && !earlier->columns_.empty();
    SharedPlane copy;
    copy.columns_.reserve(kPlaneWidth);
    copy.pointers_.reserve(kPlaneWidth);
    if (!canShare) {
        // Nothing to share: one block for all the columns, each column holding the whole of it, on
        // large pages where the system has them: a thousand columns of small pages cost a fault a
        // page, a good part of starting a run of the command line.
        constexpr std::size_t kHuge = std::size_t{2} << 20;
        const std::size_t bytes = (std::size_t{kPlaneWidth} * kPlaneHeight * sizeof(std::int32_t) + kHuge - 1) / kHuge * kHuge;
        std::unique_ptr<std::int32_t[], Release> raw(static_cast<std::int32_t*>(std::aligned_alloc(kHuge, bytes)));
        if (!raw)
            throw std::bad_alloc();
        madvise(raw.get(), bytes, MADV_HUGEPAGE); // only advice: small pages serve as well
        const std::shared_ptr<std::int32_t[]> block(std::move(raw));
        for (int x = 0; x < kPlaneWidth; ++x) {
            std::int32_t* column = block.get() + std::size_t{kPlaneHeight} * x;
            std::copy(source[x], source[x] + kPlaneHeight, column);
            copy.columns_.emplace_back(block, column);
            copy.pointers_.push_back(column);
        }
        return copy;
    }
    for (int x = 0; x < kPlaneWidth; ++x) {
        const std::int32_t* column = source[x];
        if (canShare && std::equal(column, column + kPlaneHeight, earlier->columns_[x].get())) {
            copy.columns_.push_back(earlier->columns_[x]);
        } else {
            auto fresh = std::make_shared_for_overwrite<std::int32_t[]>(kPlaneHeight);
            std::copy(column, column + kPlaneHeight, fresh.get());
            copy.columns_.push_back(std::move(fresh));
        }
        copy.pointers_.push_back(const_cast<std::int32_t*>(copy.columns_.back().get()));
    }
    return copy;
}

SharedPlane SharedPlane::Over(ScenePlane plane)
{
    SharedPlane over;
    over.borrowed_ = plane;
    return over;
}

int SharedPlane::SharedColumns(const SharedPlane& other) const
{
    int shared = 0;
    for (std::size_t x = 0; x < columns_.size() && x < other.columns_.size(); ++x)
        shared += columns_[x] == other.columns_[x];
    return shared;
}
