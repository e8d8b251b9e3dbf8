// The concave primary mirror a scene's concave-mirror pixels reflect by: the built-in rule, or a
// sphere or a paraboloid of the scene's own.
#pragma once

enum class PrimaryShape {
    BuiltIn,    // the original telescope's sphere about (-739, 350), unnormalised normal and all
    Sphere,     // centre (x, y), radius `length`
    Paraboloid, // vertex (x, y), axis the row y, opening toward -x, focal length `length`
};

struct ScenePrimary {
    PrimaryShape shape = PrimaryShape::BuiltIn;
    double x = 0, y = 0; // sphere: centre; paraboloid: vertex
    double length = 0;   // sphere: radius (> 0); paraboloid: focal length (> 0)

    static constexpr ScenePrimary Sphere(double cx, double cy, double r) { return {PrimaryShape::Sphere, cx, cy, r}; }
    static constexpr ScenePrimary Paraboloid(double vx, double vy, double f)
    {
        return {PrimaryShape::Paraboloid, vx, vy, f};
    }
    friend bool operator==(const ScenePrimary&, const ScenePrimary&) = default;
};

inline constexpr ScenePrimary kBuiltInPrimary{};

// Where the mirror brings light along its axis: the optical axis's row and the paraxial focus.
// The sphere, like the paraboloid, is taken to open toward -x, so its focus lies half its radius
// to the right of the centre; the built-in sphere's centre is (-739, 350), its radius 1675.
struct PrimaryFocus {
    double x, axisY;
};
PrimaryFocus FocusOf(const ScenePrimary& primary);
