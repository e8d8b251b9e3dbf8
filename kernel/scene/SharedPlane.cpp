// Copying a plane column by column, sharing the columns an earlier copy already holds.
#include "kernel/scene/SharedPlane.h"

#include <algorithm>

SharedPlane SharedPlane::Copy(ScenePlane source, const SharedPlane* earlier)
{
    const bool canShare = earlier && !earlier->columns_.empty();
    SharedPlane copy;
    copy.columns_.reserve(kPlaneWidth);
    copy.pointers_.reserve(kPlaneWidth);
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
