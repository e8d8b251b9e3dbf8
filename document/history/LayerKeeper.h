// Whoever draws the layer keeps its pixels after a few of the steps, so that an undo draws again
// only the steps after the nearest one kept.
#pragma once

#include <cstdint>

class LayerKeeper {
public:
    virtual ~LayerKeeper() = default;
    // The layer's pixels as they are now, kept as `id` (in place of what `id` held); false when
    // they are not what the steps drew (the layer is held). Throws std::bad_alloc when memory runs
    // out, keeping nothing new.
    virtual bool Keep(std::uint64_t id) = 0;
    // The layer as it was kept as `id`.
    virtual void PutBack(std::uint64_t id) = 0;
    virtual void Forget(std::uint64_t id) = 0;
};
