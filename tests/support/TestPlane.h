// Full-size planes for tests: all free space unless painted, or the built-in telescope.
#pragma once

#include "kernel/scene/ScenePlane.h"

#include <cstdint>

class TestPlane {
public:
    // All mcFree.
    TestPlane();
    ~TestPlane();
    TestPlane(const TestPlane&) = delete;
    TestPlane& operator=(const TestPlane&) = delete;

    static TestPlane Telescope();

    TestPlane& Set(int x, int y, std::int32_t code)
    {
        cells_[x][y] = code;
        return *this;
    }
    ScenePlane cells() const { return cells_; }

    // Makes this the program's PlaneB for the lifetime of the object returned.
    struct AsPlaneB {
        ScenePlane saved;
        explicit AsPlaneB(ScenePlane plane) : saved(PlaneB) { PlaneB = plane; }
        ~AsPlaneB() { PlaneB = saved; }
    };
    AsPlaneB Install() const { return AsPlaneB(cells_); }

private:
    TestPlane(TestPlane&& other) noexcept : cells_(other.cells_) { other.cells_ = nullptr; }
    ScenePlane cells_ = nullptr;
};
