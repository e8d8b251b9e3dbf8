// A plane kept beside the one the program draws on: a copy that shares each column with the copy
// made before it wherever the two are alike, so that every scene a session went through can be
// kept for a few columns each; or, for the original's one plane, that plane itself.
#pragma once

#include "kernel/scene/ScenePlane.h"

#include <cstdint>
#include <memory>
#include <vector>

class SharedPlane {
public:
    SharedPlane() = default;
    // `source` as it is now, its columns shared with `earlier` where they hold the same codes.
    static SharedPlane Copy(ScenePlane source, const SharedPlane* earlier = nullptr);
    // `plane` itself, not copied: whoever changes it changes this.
    static SharedPlane Over(ScenePlane plane);

    // Read only: the march takes a plane it never writes.
    ScenePlane Plane() const { return borrowed_ ? borrowed_ : const_cast<ScenePlane>(pointers_.data()); }
    // How many columns this copy shares with `other` (the memory the two do not hold twice).
    int SharedColumns(const SharedPlane& other) const;

private:
    std::vector<std::shared_ptr<const std::int32_t[]>> columns_;
    std::vector<std::int32_t*> pointers_; // into columns_, as the march indexes a plane
    ScenePlane borrowed_ = nullptr;
};
